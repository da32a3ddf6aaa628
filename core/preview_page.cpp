#include "core/preview_page.h"

#include "core/fill.h"

namespace velmora {

namespace {
// The page's root element says which column it starts with; its script reads it back.
constexpr std::string_view kNarrowRoot = "<html class=\"w950\">";
constexpr std::string_view kWideRoot = "<html class=\"\">";
}  // namespace

std::string previewPage(std::string_view pageTemplate, std::string_view content, std::string_view script,
                        ShopColumn column) {
  std::string page(pageTemplate);
  if (column == ShopColumn::Tmall990) {
    if (const std::size_t at = page.find(kNarrowRoot); at != std::string::npos)
      page.replace(at, kNarrowRoot.size(), kWideRoot);
  }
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
