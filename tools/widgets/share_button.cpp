/*
 * Checks that the five share fields are filled and the two sizes are numbers, then fills the share
 * button template. The first failing field ends the call with its message, before any template job
 * is built.
 */
#include "tools/widgets/share_button.h"

#include "core/markup_escape.h"
#include "core/numbers.h"

namespace velmora {

Outcome generateShareButton(const ShareButtonInputs& in, const TemplateSource& store) {
  if (auto bad = firstFailure({
          required("分享按钮宽度编辑框", in.width, "请输入按钮宽度"),
          number("分享按钮宽度编辑框", in.width),
          required("分享按钮高度编辑框", in.height, "请输入按钮高度"),
          number("分享按钮高度编辑框", in.height),
          required("分享按钮图片编辑框", in.image, "请输入分享按钮图片"),
          required("分享地址编辑框", in.address, "请输入分享地址"),
          required("分享文案编辑框", in.text, "请输入分享文案"),
      }))
    return *bad;
  TemplateJob job;
  job.formTemplate = "share_button.html";
  job.missingMessage = "分享代码数据缺失！";
  job.successMessage = "生成并复制成功！";
  // Address and text are filled as configuration strings, unlike the sizes and the picture, which
  // are filled as attributes; keep each value with its kind of fill.
  job.fills = {attributeFill("分享宽度", in.width), attributeFill("分享高度", in.height), configStringFill("分享链接", in.address),
               configStringFill("分享文案", in.text), attributeFill("分享按钮图片", in.image)};
  return runTemplateJob(store, job);
}

}  // namespace velmora
