/*
 * Checks the two sizes and the content, then fills them into the scroll box template and returns
 * the outcome.
 */
#include "tools/widgets/scroll_box.h"

#include "core/markup_escape.h"
#include "core/numbers.h"

namespace velmora {

Outcome generateScrollBox(const ScrollBoxInputs& in, const TemplateSource& store) {
  // Width and height have only the number check, so an empty size passes, while empty content
  // stops here.
  if (auto bad = firstFailure({number("滚动条宽度编辑框", in.width), number("滚动条高度编辑框", in.height),
                               required("滚动条内容编辑框", in.content, "请输入内容")}))
    return *bad;
  TemplateJob job;
  job.formTemplate = "scroll_box.html";
  job.successMessage = "生成成功！";
  job.fills = {attributeFill("宽度", in.width), attributeFill("高度", in.height), userFill("内容", in.content)};
  return runTemplateJob(store, job);
}

}  // namespace velmora
