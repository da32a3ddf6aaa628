/*
 * Builds the HTML page that shows a mobile address in an iframe inside a phone picture.
 * mobilePreviewPage fills three placeholder words in a fixed table of lines, and mobilePreviewFile
 * accepts only web addresses and converts the finished page to the charset it declares.
 */
#include "tools/extract/mobile_preview.h"

#include "core/markup_escape.h"
#include "core/text_util.h"

namespace velmora {

std::string mobilePreviewPage(std::string_view mobileAddress, const Settings& s) {
  const char* lines[] = {
      "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">",
      "<html xmlns=\"http://www.w3.org/1999/xhtml\">",
      "<head>",
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\" />",
      "<link rel=\"shortcut icon\" href=\"图标地址\" />",
      "<title>电脑预览手机无线端页面（天猫淘宝京东）</title>",
      "<style type=\"text/css\">",
      ".juzhong{margin:0 auto;}",
      "</style>",
      "</head>",
      "<body>",
      "<div class=\"juzhong\" style=\"width:530px; height:941px;background:url(手机外框地址);position:fixed;top:-20px;left:50%;margin-left:-255px;\">",
      "<div class=\"juzhong\" style=\"width:362px; height:632px;position:relative;top:129px\">",
      "<iframe border=\"0\" name=\"lantk\" src=\"无线链接地址\" width=\"362\" height=\"633\" allowtransparency=\"\" scrollbars=\"yes\" frameborder=\"0\"></iframe>",
      "</div>",
      "</div>",
      "</body>",
      "</html>",
  };
  std::string page;
  for (const char* line : lines) {
    // The break goes before each line but the first, so the 18 lines get 17 breaks and none at the
    // end.
    if (!page.empty()) page += "\r\n";
    std::string_view l(line);
    // Each line holds at most one of the words; the values are never searched again.
    auto put = [&](std::string_view word, const std::string& value) {
      const std::size_t at = l.find(word);
      // False means the word is not in this line, so the next one is tried; a line with none is
      // copied unchanged below.
      if (at == std::string_view::npos) return false;
      page.append(l.substr(0, at)).append(value).append(l.substr(at + word.size()));
      return true;
    };
    if (put("图标地址", escapeAttribute(s.address("mobile_preview_icon")))) continue;
    if (put("手机外框地址", escapeAttribute(s.address("mobile_preview_phone_frame")))) continue;
    if (put("无线链接地址", escapeAttribute(mobileAddress))) continue;
    page.append(l);
  }
  return page;
}

std::optional<std::string> mobilePreviewFile(std::string_view mobileAddress, const Settings& s) {
  const std::string scheme = toLowerAscii(mobileAddress.substr(0, 8));
  if (scheme.rfind("http://", 0) != 0 && scheme.rfind("https://", 0) != 0) return std::nullopt;
  return fromUtf8(mobilePreviewPage(mobileAddress, s));
}

}  // namespace velmora
