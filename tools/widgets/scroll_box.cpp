#include "tools/widgets/scroll_box.h"

#include "core/markup_escape.h"

namespace velmora {

Outcome generateScrollBox(const ScrollBoxInputs& in, const TemplateSource& store) {
  if (auto bad = firstFailure({required("滚动条内容编辑框", in.content, "请输入内容")})) return *bad;
  TemplateJob job;
  job.formTemplate = "滚动条.html";
  job.successMessage = "生成成功！";
  job.fills = {attributeFill("宽度", in.width), attributeFill("高度", in.height), userFill("内容", in.content)};
  return runTemplateJob(store, job);
}

}  // namespace velmora
