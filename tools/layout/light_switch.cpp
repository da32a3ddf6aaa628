/*
 * Builds a block of six linked pictures from one of three size-specific template files. All three
 * files must exist before any field is checked; then the colour, opacity, addresses and a set of
 * random class names become fills for the template job. The window shows the matching picture size
 * through lightSwitchSizeHint.
 */
#include "tools/layout/light_switch.h"

#include "core/markup_escape.h"
#include "core/numbers.h"
#include "core/random_names.h"
#include "core/template_source.h"

namespace velmora {

std::string lightSwitchTemplateFile(LightSwitchSize size) {
  switch (size) {
    case LightSwitchSize::Taobao950: return "开关灯950_tb.txt";
    case LightSwitchSize::Tmall790: return "开关灯790_tm.txt";
    // Breaking out to the final return makes the 990 file the result for this size and for any
    // value outside the enum.
    case LightSwitchSize::Tmall990: break;
  }
  return "开关灯990_tm.txt";
}

std::string lightSwitchSizeHint(LightSwitchSize size) {
  switch (size) {
    case LightSwitchSize::Taobao950: return "说明：图片尺寸为310x245";
    case LightSwitchSize::Tmall790: return "说明：图片尺寸为260x200";
    case LightSwitchSize::Tmall990: break;
  }
  return "说明：图片尺寸为326x250";
}

Outcome generateLightSwitch(const LightSwitchInputs& in, const TemplateSource& store) {
  TemplateJob job;
  job.requiredFiles = {"开关灯950_tb.txt", "开关灯990_tm.txt", "开关灯790_tm.txt"};
  job.file = lightSwitchTemplateFile(in.size);
  job.missingMessage = "开关灯代码数据缺失！";
  // The files are looked for before any field is checked.
  for (const std::string& f : job.requiredFiles)
    if (!store.exists(f)) return Outcome::failed(job.missingMessage);

  std::vector<FieldCheck> checks{
      required("开关颜色编辑框", in.colour, "请输入关灯颜色"),
      required("开关颜色透明度编辑框", in.opacity, "请输入透明度数值"),
      number("开关颜色透明度编辑框", in.opacity, "透明度"),
  };
  // Field names count from 1, so k = 0 checks "开关图片地址编辑框1" and then "开关链接地址编辑框1". Picture and link
  // alternate, which puts the checks in slide-by-slide order.
  for (int k = 0; k < 6; ++k) {
    const std::string n = std::to_string(k + 1);
    checks.push_back(required("开关图片地址编辑框" + n, in.images[size_t(k)], "请输入图片地址" + n));
    checks.push_back(required("开关链接地址编辑框" + n, in.links[size_t(k)], "请输入链接地址" + n));
  }
  if (auto bad = firstFailure(checks)) return *bad;

  // Both Tmall sizes add a note that the effect works only after the shop is published.
  job.successMessage = in.size == LightSwitchSize::Taobao950
                           ? "生成并复制成功！"
                           : "生成并复制成功！\r\n注意：天猫店铺要发布后，开关灯才有效果哦！";
  // The colour was checked only for presence, while the opacity also had to pass as a number.
  job.fills = {userFill("开灯颜色", in.colour), userFill("透明度", in.opacity)};
  for (int k = 0; k < 6; ++k) {
    const std::string n = std::to_string(k + 1);
    job.fills.push_back(attributeFill("图片地址" + n, in.images[size_t(k)]));
    job.fills.push_back(attributeFill("链接地址" + n, in.links[size_t(k)]));
  }
  // Fresh names each run keep several blocks on one page apart.
  const auto names = randomClassNames("velmora_guandeng_", 6);
  // names is indexed up to 5, which relies on the six names requested above.
  for (int k = 0; k < 6; ++k) job.fills.push_back(computedFill("弹出CLASS" + std::to_string(k + 1), names[size_t(k)]));
  // This fill is keyed by the link target _blank and carries _self, so links open in the same
  // window; without sameWindow it is not added.
  if (in.sameWindow) job.fills.push_back(computedFill("_blank", "_self"));
  return runTemplateJob(store, job);
}

}  // namespace velmora
