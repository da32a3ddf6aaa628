/*
 * Checks the typed height and size, picks a template by page width and column count, and gathers
 * the placeholder values for runTemplateJob. A failed check returns before any job is built.
 * hoverPictureWidth feeds both the form's row captions and the generated block, so the size shown
 * and the size used agree.
 */
#include "tools/widgets/hover_shadow_border.h"

#include "core/markup_escape.h"
#include "core/numbers.h"
#include "core/random_names.h"

namespace velmora {

int hoverPictureWidth(bool tmall990, bool fourColumns) {
  if (fourColumns) return tmall990 ? 246 : 236;
  return tmall990 ? 328 : 314;
}

std::string hoverRowCaption(int row, bool tmall990, bool fourColumns, const std::string& heightText) {
  return std::string(row == 1 ? "第一排" : "第二排") + " 图片尺寸（" +
         std::to_string(hoverPictureWidth(tmall990, fourColumns)) + "x" + heightText + "）";
}

std::string hoverTemplateFile(const HoverShadowBorderInputs& in) {
  return std::string("鼠滑阴影边框") + (in.fourColumns ? "四" : "三") + (in.tmall990 ? "990" : "950") + ".txt";
}

Outcome generateHoverShadowBorder(const HoverShadowBorderInputs& in, const TemplateSource& store) {
  // Eight names cover the larger layout; with three columns only the first six are used.
  const std::vector<std::string> classes = randomClassNames("velmora_tanchu_", 8);
  if (auto bad = firstFailure({required("高度编辑框", in.height, "请输入高度！"), number("高度编辑框", in.height),
                               number("大小编辑框", in.size)}))
    return *bad;

  TemplateJob job;
  // The four layouts are all listed as required, while job.file names the one this run fills.
  job.requiredFiles = {"鼠滑阴影边框三990.txt", "鼠滑阴影边框三950.txt", "鼠滑阴影边框四990.txt",
                       "鼠滑阴影边框四950.txt"};
  job.file = hoverTemplateFile(in);
  job.missingMessage = "鼠滑阴影边框代码数据缺失！";
  job.successMessage = "生成并复制成功！";

  // The gap makes a row fill the page: 4 x 246 + 3 x 2 = 990 and 3 x 314 + 2 x 4 = 950. Change it
  // together with hoverPictureWidth.
  const std::string gap = in.fourColumns ? "2" : (in.tmall990 ? "3" : "4");
  // basicEdition counts only at 950; with tmall990 set it has no effect.
  const std::string offset = in.tmall990 ? "495" : (in.basicEdition ? "575" : "475");
  // The module height is two rows plus 10, so a typed height of 300 gives 610.
  job.fills = {
      computedFill("模块高度", formatNumber(2 * parseNumber(in.height) + 10)),
      attributeFill("高度", in.height),
      computedFill("宽度", std::to_string(hoverPictureWidth(in.tmall990, in.fourColumns))),
      computedFill("间距", gap),
      computedFill("偏移值", offset),
  };
  // The unchosen style is switched off: no shadow, or a zero-width border.
  const std::string on = in.border ? "边框" : "阴影", off = in.border ? "阴影" : "边框";
  job.fills.push_back(attributeFill(on + "大小", in.size));
  job.fills.push_back(attributeFill(on + "颜色", in.colour));
  job.fills.push_back(computedFill(off + "大小", "0"));
  job.fills.push_back(computedFill(off + "颜色", "#ccc"));

  // Two rows make 8 or 6 cells. Where the picture or link list is shorter, the remaining
  // placeholders are filled with empty text.
  const std::size_t items = in.fourColumns ? 8 : 6;
  for (std::size_t i = 0; i < items; ++i)
    job.fills.push_back(computedFill("弹出类" + std::to_string(i + 1), classes[i]));
  for (std::size_t i = 0; i < items; ++i)
    job.fills.push_back(attributeFill("图片" + std::to_string(i + 1), i < in.pictures.size() ? in.pictures[i] : ""));
  for (std::size_t i = 0; i < items; ++i)
    job.fills.push_back(attributeFill("链接" + std::to_string(i + 1), i < in.links.size() ? in.links[i] : ""));
  return runTemplateJob(store, job);
}

}  // namespace velmora
