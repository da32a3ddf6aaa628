#pragma once
// The shop-like preview page with the program's own widget scripts, as shipped in the
// program's resources. Safe to call from any thread.
#include <string>
#include <string_view>

#include "core/preview_page.h"

namespace velmora::ui {

// The page with `content` in its custom module and every widget script (twidget_*.js,
// in name order) inline, so carousels, countdowns and pop-ups in the code run.
std::string shopPreviewPage(std::string_view content, ShopColumn column = ShopColumn::Taobao950);

// The column a window's "旺铺版本" box stands for: Tmall shops are 990 wide.
ShopColumn columnForEdition(std::string_view edition);

}  // namespace velmora::ui
