#pragma once
// The page "电脑PC端查看预览无线页面（天猫淘宝京东）" writes: the mobile page of an address
// inside a phone frame, for the desktop browser.
#include <optional>
#include <string>
#include <string_view>

#include "core/settings.h"

namespace velmora {

inline constexpr std::string_view kMobilePreviewFileName = "电脑PC端查看预览无线页面（天猫淘宝京东）.html";

// The XHTML page (lines joined with CR LF, charset gbk) showing `mobileAddress`, which is
// escaped for the attribute it goes into.
std::string mobilePreviewPage(std::string_view mobileAddress, const Settings& s);

inline constexpr const char* kMobilePreviewAddressMissing = "请输入PC链接地址";
inline constexpr const char* kMobilePreviewNotWebPage = "转换后的地址不是网页地址，无法预览";

// The preview file's bytes (GBK, as the page says) for a converted address; nullopt when
// the address is not a web page: anything else would run in the page's context.
std::optional<std::string> mobilePreviewFile(std::string_view mobileAddress, const Settings& s);

}  // namespace velmora
