#pragma once
// The code preview's page: a shop home page of the platform's layout whose one custom
// module body holds the placeholder, filled with the user's code.
#include <string>
#include <string_view>

namespace velmora {

inline constexpr std::string_view kPreviewPlaceholder = "预览的内容放这里";
inline constexpr std::string_view kPreviewFileName = "Velmora代码生成器_效果预览.html";

// The shop column: 950 pixels for Taobao shops, 990 for Tmall.
enum class ShopColumn { Taobao950, Tmall990 };

// The page (UTF-8) with `content` in place of every placeholder and, when not empty, the
// carousel `script` inline before the end of the body, so that J_TWidget carousels in
// the previewed code run without the platform's own scripts. The page opens at `column`
// (the seller can still switch it in the page).
std::string previewPage(std::string_view pageTemplate, std::string_view content, std::string_view script = {},
                        ShopColumn column = ShopColumn::Taobao950);

}  // namespace velmora
