#pragma once
// Custom drop-down navigation: a ten-item bar (with an optional shop header above it)
// from the template file, and for each category an optional pop-up panel of the
// platform's Popup widget, tied to its bar item by a class name.
#include <array>
#include <string>
#include <vector>

#include "core/form_data_file.h"
#include "core/generation.h"

namespace velmora {

class TemplateSource;

inline constexpr int kNavCategories = 10;
inline constexpr const char* kDropDownNavFile = "自定义导航下拉.txt";
// The form-held one-line pop-up template (templates/form/).
inline constexpr const char* kDropDownPopupTemplate = "drop_down_nav_popup.html";
inline constexpr const char* kDropDownNavClassPrefix = "velmora1_tanchu_";

struct NavCategory {
  std::string name;
  std::string link;
  std::string background;
  std::string fontColour;
  bool bold = false;
  bool popup = false;  // "开启k"
  std::string offsetX;
  std::string offsetY;
  std::string content;  // the pop-up's HTML
};

struct DropDownNavInputs {
  std::string edition;  // "天猫版", "专业版", "基础版" or empty
  std::string headerHeight;
  std::string headerContent;
  std::string font;  // "宋体", "微软雅黑" or empty (none chosen)
  std::string fontSize;
  std::string barHeight;
  std::array<NavCategory, kNavCategories> categories;
  // One class name per category, drawn by the caller for each generation.
  std::vector<std::string> classNames;
};

struct DropDownNavResult {
  // Delivered (text unused), Invalid (a ticked pop-up without content) or Failed.
  Outcome outcome;
  int category = 0;  // Invalid: the category (1 to 10) whose pop-up page to show
  std::string navigation;  // for the shop-header module
  std::string popups;      // for the footer module or the first module under the bar; may be empty
};

// The words of category k (1 to 10) end in this: "1" … "9", and "0" for the tenth, so
// that no word of the first category is the start of one of the tenth.
std::string navSuffix(int k);
// "第一分类" … "第十分类".
std::string navNameWord(int k);
// "分类一" … "分类十", the pop-up list's items and the category pages' titles.
std::string navCategoryTitle(int k);
// The header width an edition sets: "990" for the Tmall edition, "950" for the others;
// empty when none is chosen.
std::string navHeaderWidth(const std::string& edition);
// "复制导航下拉弹出代码" tells where the pop-up code goes, by edition.
std::string navPopupDestination(const std::string& edition);

// The pop-up content field of category k, focused when it is missing.
std::string navPopupContentControl(int k);

// The saved form data file the window's save button writes: its name, section and keys
// in file order (the category keys use the plain number 1 to 10).
inline constexpr const char* kDropDownNavDataFile = "diy_daohang.ini";
inline constexpr const char* kDropDownNavDataSection = "自定义导航下拉";
std::vector<SavedField> dropDownNavSavedFields();

DropDownNavResult generateDropDownNav(const DropDownNavInputs& in, const TemplateSource& store);

}  // namespace velmora
