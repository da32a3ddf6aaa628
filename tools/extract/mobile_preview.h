#pragma once
// The page "电脑PC端查看预览无线页面（天猫淘宝京东）" writes: the mobile page of an address
// inside a phone frame, for the desktop browser.
#include <string>
#include <string_view>

#include "core/settings.h"

namespace velmora {

inline constexpr std::string_view kMobilePreviewFileName = "电脑PC端查看预览无线页面（天猫淘宝京东）.html";

// The XHTML page (lines joined with CR LF, charset gbk) showing `mobileAddress`, which is
// escaped for the attribute it goes into.
std::string mobilePreviewPage(std::string_view mobileAddress, const Settings& s);

}  // namespace velmora
