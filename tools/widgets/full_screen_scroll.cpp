/*
 * Builds the code of a wide background that scrolls behind a fixed picture. The field checks stand
 * in a function of their own so that the form can run them before it starts a generation;
 * generateFullScreenScroll repeats them and then gives its fills to runTemplateJob.
 */
#include "tools/widgets/full_screen_scroll.h"

#include "core/markup_escape.h"
#include "core/numbers.h"
#include "core/shop_edition.h"

namespace velmora {

std::optional<Outcome> checkFullScreenScroll(const FullScreenScrollInputs& in) {
  return firstFailure({
          required("宽度编辑框", in.width, "请输入宽度"),
          number("宽度编辑框", in.width),
          required("高度编辑框", in.height, "请输入高度"),
          number("高度编辑框", in.height),
          number("消除间距组合框", in.spacing),
          number("滚动速度编辑框", in.speed),
          required("滚动背景图片编辑框", in.background, "请输入滚动背景图片"),
          required("顶层透明图片编辑框", in.picture, "请输入顶层透明图片"),
          required("点击链接地址编辑框", in.link, "请输入点击链接地址"),
  });
}

Outcome generateFullScreenScroll(const FullScreenScrollInputs& in, const TemplateSource& store) {
  if (auto bad = checkFullScreenScroll(in)) return *bad;

  TemplateJob job;
  job.requiredFiles = {"全屏透明滚动.txt"};
  job.file = "全屏透明滚动.txt";
  job.missingMessage = "全屏透明滚动代码数据缺失！";
  job.successMessage = "生成并复制成功！";
  job.fills = fullWidthFills(in.width, in.height, in.spacing, shopEditionFromText(in.edition));
  // Speed and direction go in behind the first two geometry fills, so fullWidthFills must return
  // at least two. The direction is compared as literal text: "从右到左" gives left, and any other
  // value, an empty one included, gives right.
  job.fills.insert(job.fills.begin() + 2,
                   {attributeFill("滚动速度", in.speed),
                    computedFill("滚动方向", in.direction == "从右到左" ? "left" : "right")});
  // Only the template's own targets change: the user's link is a value, not template text.
  if (!in.newWindow) job.fills.push_back(computedFill("_blank", "_self"));
  job.fills.insert(job.fills.end(), {attributeFill("滚动背景图片", in.background), attributeFill("透明图片地址", in.picture),
                                     attributeFill("点击链接地址", in.link)});
  return runTemplateJob(store, job);
}

}  // namespace velmora
