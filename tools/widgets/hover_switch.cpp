/*
 * Fills one template with two groups of three linked pictures. The height must be present and
 * numeric, while the typed width and edition are settled here into a block width, a picture width
 * and sometimes an offset. hoverGroupCaption stands apart from that path and only words the form's
 * group titles.
 */
#include "tools/widgets/hover_switch.h"

#include <algorithm>

#include "core/markup_escape.h"
#include "core/numbers.h"
#include "core/shop_edition.h"

namespace velmora {

std::string hoverGroupCaption(int group, const std::string& height) {
  return std::string(group == 1 ? "第一组" : "第二组") + " 图片（320x" + height + ")";
}

Outcome generateHoverSwitch(const HoverSwitchInputs& in, const TemplateSource& store) {
  if (auto bad = firstFailure({required("高度编辑框", in.height, "请输入高度"), number("高度编辑框", in.height)}))
    return *bad;

  TemplateJob job;
  job.requiredFiles = {"鼠滑交互轮播.txt"};
  job.file = "鼠滑交互轮播.txt";
  job.missingMessage = "鼠滑交互轮播代码数据缺失！";
  job.successMessage = "生成并复制成功！按CTRL+V粘贴到店铺吧！";
  // The block fills the edition's column (990 for Tmall, else 950), or the typed width when
  // that is narrower; the three pictures of a row shrink from 320 to fit it.
  const ShopEdition edition = shopEditionFromText(in.edition);
  const long long column = edition == ShopEdition::Tmall ? 990 : 950;
  const long long typed = truncateToInt(parseNumber(in.width));
  // Zero or a negative width counts as not given and takes the full column; 1200 is cut to 990 or
  // 950.
  const long long width = typed > 0 ? std::min(typed, column) : column;
  // Sets aside 7 for each picture: 990 gives 323, held at 320, 950 gives 309, and a width under 21
  // ends at 0.
  const long long picture = std::clamp<long long>((width - 3 * 7) / 3, 0, 320);
  job.fills = {attributeFill("高度", in.height), attributeFill("顶边", in.topEdge),
               computedFill("自动播放", in.autoplay ? "true" : "false"),
               computedFill("模块宽度", formatInt(width)), computedFill("图片宽度", formatInt(picture))};
  // Without an offset from editionOffset, no 偏移值 fill is added.
  if (auto offset = editionOffset(formatInt(width), edition)) job.fills.push_back(computedFill("偏移值", *offset));
  for (int k = 1; k <= 6; ++k) job.fills.push_back(attributeFill("图片" + std::to_string(k), in.pictures[k - 1]));
  for (int k = 1; k <= 6; ++k) job.fills.push_back(attributeFill("链接" + std::to_string(k), in.links[k - 1]));
  return runTemplateJob(store, job);
}

}  // namespace velmora
