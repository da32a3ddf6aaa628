#pragma once
// Module-code extractor: the HTML of every module of a Taobao or Tmall shop home page,
// fetched module by module from the shop's widget service.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/extraction.h"

namespace velmora {

// The modules of a shop page: sub-match 1 is the widget id, 6 the title.
std::vector<Match> shopModulesIn(std::string_view page);
// The page's site instance id, empty when it names none.
std::string siteInstanceId(std::string_view page);
// The widget-service address of one module, on the shop's own host whatever path the
// typed address carries.
std::string moduleAddress(std::string_view shopAddress, std::string_view widgetId,
                          std::string_view siteId);
// An answer of 40 bytes or less (escapes not counted) carries no module.
bool answerCarriesModule(std::string_view answerBytes);
// The module's own code from a widget answer: the "content" string decoded, without the
// frame the shop wraps around every module; nullopt when the answer has no content.
std::optional<std::string> moduleCodeFrom(std::string_view answerText);

// Said when the page lists modules but none of them carried code.
inline constexpr const char* kNoModuleCode = "没有提取到模块代码！";
// "共提取N个模块代码"
std::string moduleCodeTotalText(int rows);

struct ModuleCodeResult {
  bool fetched = false;
  int modules = 0;
  int rows = 0;
};

// Rows of (number, title, code), in page order; a module whose answer carries nothing
// gets no row and later rows keep their numbers.
ModuleCodeResult extractModuleCode(const Extraction& extraction, std::string_view url,
                                   const std::function<void(int i, int total, Row)>& onRow);

}  // namespace velmora
