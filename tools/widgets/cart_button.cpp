/*
 * Makes add-to-cart code in two ways: a template filled with one item and picture, or pasted code
 * whose anchors are opened with a trigger text read from a template. The second way replaces only
 * the anchors' opening characters and copies the rest unchanged.
 */
#include "tools/widgets/cart_button.h"

#include "core/markup_escape.h"

namespace velmora {

Outcome generateCartButton(const CartButtonInputs& in, const TemplateSource& store) {
  if (auto bad = firstFailure({
          required("购物车宝贝编辑框1", in.item, "请输入宝贝链接"),
          required("购物车图片编辑框2", in.image, "请输购物车图片"),
      }))
    return *bad;
  TemplateJob job;
  job.formTemplate = "cart_button.html";
  job.missingMessage = "购物车数据缺失！";
  job.successMessage = "生成购物车代码并复制成功";
  job.fills = {attributeFill("宝贝链接", in.item), attributeFill("购物车图片", in.image)};
  return runTemplateJob(store, job);
}

// Copies in runs, with from marking the first byte not yet copied. For an anchor at offset 6,
// bytes 0 to 5 are copied, the trigger replaces bytes 6 and 7, and copying resumes at 8.
std::string addCartTriggers(const std::string& html, const std::string& trigger) {
  std::string out;
  out.reserve(html.size());
  std::size_t from = 0;
  for (std::size_t at = html.find("<a"); at != std::string::npos; at = html.find("<a", at + 2)) {
    const std::size_t next = at + 2;
    if (next >= html.size()) break;
    const char c = html[next];
    // A skipped tag leaves from alone, so its text goes out with the next run.
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '>') continue;
    // The trigger ends in a blank; what followed "<a" stays behind it.
    out.append(html, from, at - from);
    out += trigger;
    from = next;
  }
  out.append(html, from, std::string::npos);
  return out;
}

Outcome generateCartBatch(const std::string& html, const TemplateSource& store) {
  if (auto bad = firstFailure({required("批量添加购物车编辑框1", html, "请输入添加购物车的内容")})) return *bad;
  TemplateJob job;
  job.formTemplate = "cart_button_trigger.html";
  job.missingMessage = "购物车数据缺失！";
  auto trigger = loadJobTemplate(store, job);
  if (!trigger) return Outcome::failed(job.missingMessage);
  return Outcome::deliver(addCartTriggers(html, *trigger), "批量添加购物车成功并复制！");
}

}  // namespace velmora
