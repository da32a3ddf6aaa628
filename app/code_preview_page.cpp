#include "app/code_preview_page.h"

#include "core/fill.h"

namespace velmora {

std::string previewPage(std::string_view pageTemplate, std::string_view content, std::string_view script) {
  std::string page(pageTemplate);
  if (!script.empty()) {
    // Into the template before the user's code goes in, so a "</body>" of theirs is
    // never taken for the page's own.
    const std::string tag = "<script type=\"text/javascript\">\n" + std::string(script) + "\n</script>\n";
    const std::size_t end = page.rfind("</body>");
    page.insert(end == std::string::npos ? page.size() : end, tag);
  }
  return fillPlaceholder(page, kPreviewPlaceholder, content);
}

}  // namespace velmora
