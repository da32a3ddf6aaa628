/*
 * Builds a module around the user's content from a template, with a centring offset and a lower
 * edge worked out from the typed size and gaps.
 */
#include "tools/widgets/module_gap.h"

#include "core/markup_escape.h"
#include "core/numbers.h"

namespace velmora {

// The lower value is the height less the bottom gap: 300 and 20 give 280. Both results are worked
// out before the checks but reach the template only after these pass.
Outcome generateModuleGap(const ModuleGapInputs& in, const TemplateSource& store) {
  // Neither value is truncated: a width of 751 centres at 375.5.
  const std::string bottom = formatNumber(parseNumber(in.height) - parseNumber(in.bottomGap));
  const std::string offset = formatNumber(parseNumber(in.width) / 2);

  if (auto bad = firstFailure({
          required("宽度编辑框1", in.width, "请输入宽度"),
          number("宽度编辑框1", in.width),
          required("高度编辑框2", in.height, "请输入高度"),
          number("高度编辑框2", in.height),
          notNegative("消除上间距", in.topGap, "上间距不能为负值"),
          number("消除上间距", in.topGap),
          notNegative("消除下间距", in.bottomGap, "下间距不能为负值"),
          number("消除下间距", in.bottomGap),
          required("内容编辑框1", in.content, "请输入您的内容"),
      }))
    return *bad;

  TemplateJob job;
  job.requiredFiles = {"消除模块间隙.txt"};
  job.file = "消除模块间隙.txt";
  job.missingMessage = "消除模块间隙代码数据缺失！";
  job.successMessage = "生成代码并复制成功！快CTRL+V粘贴到店铺吧！";
  // The content goes in through userFill, while typed sizes use attributeFill and the program's
  // own results computedFill.
  job.fills = {
      attributeFill("宽度", in.width),
      attributeFill("高度", in.height),
      userFill("全屏内容", in.content),
      attributeFill("间距", in.topGap),
      computedFill("偏移", offset),
      computedFill("下间隙", bottom),
  };
  return runTemplateJob(store, job);
}

}  // namespace velmora
