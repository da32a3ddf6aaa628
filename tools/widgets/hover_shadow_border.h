#pragma once
// Hover shadow border: a two-row grid of pictures that raise a shadow or a border under
// the mouse, in one of four template files chosen by page width and columns.
#include <string>
#include <vector>

#include "core/generation.h"

namespace velmora {

class TemplateSource;

struct HoverShadowBorderInputs {
  bool tmall990 = true;       // "天猫990"; otherwise "淘宝950"
  bool basicEdition = false;  // "淘宝基础版"
  bool fourColumns = true;    // "一排四列"; otherwise "一排三列"
  bool border = false;        // "边框"; otherwise "阴影"
  std::string height;         // picture height as typed
  std::string size;           // shadow or border size
  std::string colour;         // shadow or border colour
  std::vector<std::string> pictures;  // the layout's picture fields, in order
  std::vector<std::string> links;     // the layout's link fields, in order
};

// Picture width of one cell: 328/314 for three columns, 246/236 for four.
int hoverPictureWidth(bool tmall990, bool fourColumns);
// "第一排 图片尺寸（236x300）" for row 1, "第二排 …" for row 2.
std::string hoverRowCaption(int row, bool tmall990, bool fourColumns, const std::string& heightText);
std::string hoverTemplateFile(const HoverShadowBorderInputs& in);
// Draws its own eight class names, so two generations never share them.
Outcome generateHoverShadowBorder(const HoverShadowBorderInputs& in, const TemplateSource& store);

}  // namespace velmora
