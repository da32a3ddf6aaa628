#pragma once
// "淘宝天猫无线套餐链接转换（无线端）": a desktop combo (套餐) link into a mobile one of the
// chosen form.
#include <string>
#include <string_view>

#include "core/outcome.h"
#include "core/settings.h"

namespace velmora {

enum class ComboForm { None, List, Mix, Single };

// What the link box's text makes of the three form buttons.
struct ComboButtons {
  bool listEnabled = true, mixEnabled = true, singleEnabled = true;
  ComboForm chosen = ComboForm::None;  // None: the choice stays as it was
  bool applies = false;                // false: the text names no combo link; nothing changes
};
ComboButtons comboButtonsFor(std::string_view link, const Settings& s);

// The page a conversion reads (only the list form reads one): its address and whether
// it is fetched with the plain GET. False when nothing is fetched.
bool comboPage(std::string_view link, ComboForm form, const Settings& s, std::string& url, bool& plain);

// The mobile combo link; `page` is the text of the page comboPage named ("" otherwise).
Outcome comboLink(std::string_view link, ComboForm form, const Settings& s, std::string_view page);

inline constexpr const char* kNoComboLink = "没有找到套餐链接，请输入天猫或淘宝的PC端套餐链接";

}  // namespace velmora
