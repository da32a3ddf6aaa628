/*
 * Checks the height and seven angle pictures, then fills the template of a view divided into seven
 * strips across its width.
 */
#include "tools/widgets/rotating_view.h"

#include "core/markup_escape.h"
#include "core/numbers.h"

namespace velmora {

Outcome generateRotateView(const RotateViewInputs& in, const TemplateSource& store) {
  std::vector<FieldCheck> checks = {required("视图高度编辑框", in.height, "请输入视图高度"),
                                    number("视图高度编辑框", in.height)};
  // Each picture has its own check, so the refusal names the number of the first empty field.
  for (int k = 1; k <= 7; ++k)
    checks.push_back(required("角度图片地址编辑框" + std::to_string(k), in.pictures[k - 1], "请输入图片地址" + std::to_string(k)));
  if (auto bad = firstFailure(checks)) return *bad;

  const double w = parseNumber(in.width);
  TemplateJob job;
  job.requiredFiles = {"鼠滑旋转视图.txt"};
  job.file = "鼠滑旋转视图.txt";
  job.missingMessage = "鼠滑旋转视图代码数据缺失！";
  job.successMessage = "生成并复制成功！";
  // For a width of 950 the offset is 475 and each strip 135, cut from 135.7. Rounding up to 136
  // would make seven strips 952 wide, more than the view.
  job.fills = {computedFill("视图宽度", in.width), attributeFill("视图高度", in.height), attributeFill("总链接", in.link),
               computedFill("偏移值", formatNumber(w / 2)),
               computedFill("触点宽度", formatInt(truncateToInt(w / 7)))};
  for (int k = 1; k <= 7; ++k) job.fills.push_back(attributeFill("图片地址" + std::to_string(k), in.pictures[k - 1]));
  return runTemplateJob(store, job);
}

}  // namespace velmora
