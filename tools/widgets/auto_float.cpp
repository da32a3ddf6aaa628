/*
 * Checks the height, the time and five picture and link pairs, then fills the floating template.
 * Checks and fills both number the pairs from 1 in field names and placeholders, while the arrays
 * count from 0.
 */
#include "tools/widgets/auto_float.h"

#include "core/markup_escape.h"
#include "core/numbers.h"

namespace velmora {

// The width picks one of two layouts, and a text other than "750" gives the 950 one. There
// "-505px" becomes "-475px", as half of 950 is 475; for 750 the unit is replaced too, because auto
// takes none.
Outcome generateAutoFloat(const AutoFloatInputs& in, const TemplateSource& store) {
  std::vector<FieldCheck> checks = {required("浮动高度编辑框", in.height, "请输入浮动高度"),
                                    number("浮动高度编辑框", in.height),
                                    required("浮动切换时间编辑框", in.time, "请输入切换时间"),
                                    number("浮动切换时间编辑框", in.time)};
  for (int k = 1; k <= 5; ++k)
    checks.push_back(required("浮动图片地址编辑框" + std::to_string(k), in.pictures[k - 1], "请输入图片地址" + std::to_string(k)));
  // A loop of its own, so missing pictures are reported before missing links.
  for (int k = 1; k <= 5; ++k)
    checks.push_back(required("浮动链接地址编辑框" + std::to_string(k), in.links[k - 1], "请输入链接地址" + std::to_string(k)));
  if (auto bad = firstFailure(checks)) return *bad;

  TemplateJob job;
  job.requiredFiles = {"自动上下浮动.txt"};
  job.file = "自动上下浮动.txt";
  job.missingMessage = "自动上下浮动代码数据缺失！";
  job.successTitle = "生成并复制成功！";
  job.successMessage = "放到店铺看看吧！\r\n注意:此效果仅限淘宝！";
  // The template is laid out for a 1010 row: its "-505" marker moves with the width.
  if (in.width == "750")
    job.fills = {computedFill("浮动宽度", "750"), computedFill("-505px", "auto")};
  else
    job.fills = {computedFill("浮动宽度", "950"), computedFill("-505", "-475")};
  // The flag has no named placeholder: the template's own word true or false is the text being
  // replaced.
  job.fills.push_back(in.autoFloat ? computedFill("false", "true") : computedFill("true", "false"));
  job.fills.insert(job.fills.end(), {attributeFill("浮动高度", in.height), scriptNumberFill("停留时间", in.time)});
  for (int k = 1; k <= 5; ++k) {
    job.fills.push_back(attributeFill("浮动图片" + std::to_string(k), in.pictures[k - 1]));
    job.fills.push_back(attributeFill("浮动链接" + std::to_string(k), in.links[k - 1]));
  }
  return runTemplateJob(store, job);
}

}  // namespace velmora
