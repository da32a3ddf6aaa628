/*
 * Generates a picture that opens a panel of the user's HTML, and words the read-outs for its
 * offsets. The chosen side becomes a pair of alignment points, which go into the template with the
 * checked sizes, offsets, content and class name.
 */
#include "tools/widgets/popup_layer.h"

#include <cmath>
#include <utility>

#include "core/generation.h"
#include "core/markup_escape.h"
#include "core/numbers.h"

namespace velmora {
namespace {

// The trigger's point and the panel's point by side.
std::optional<std::pair<std::string, std::string>> alignmentPoints(std::string_view side) {
  // In each point the first letter is vertical (t, c, b) and the second horizontal (l, c, r). For
  // "上方" the trigger's top centre "tc" meets the panel's bottom centre "bc", so the panel sits
  // above the picture.
  if (side == "中间") return std::pair<std::string, std::string>{"cc", "cc"};
  if (side == "上方") return std::pair<std::string, std::string>{"tc", "bc"};
  if (side == "下方") return std::pair<std::string, std::string>{"bc", "tc"};
  if (side == "左方") return std::pair<std::string, std::string>{"cl", "cr"};
  if (side == "右方") return std::pair<std::string, std::string>{"cr", "cl"};
  // An empty or unknown side has no points.
  return std::nullopt;
}

}  // namespace

Outcome generatePopupLayer(const PopupLayerInputs& in, const TemplateSource& store) {
  if (auto bad = firstFailure({
          required("弹出层宽度编辑框", in.width, "请输入宽度"),
          number("弹出层宽度编辑框", in.width),
          required("弹出层高度编辑框", in.height, "请输入高度"),
          number("弹出层高度编辑框", in.height),
          required("触点图片编辑框1", in.picture, "请输入触点图片"),
          required("弹出层内容编辑框1", in.content, "请输入弹出内容"),
          // The offsets stand unquoted in the widget's configuration.
          number("弹出X轴编辑框", in.offsetX),
          number("弹出Y轴编辑框", in.offsetY),
      }))
    return *bad;

  TemplateJob job;
  job.formTemplate = "popup_layer.html";
  job.missingMessage = "弹出层代码数据缺失！";
  job.successMessage = "生成弹出层并复制成功！快CTRL+V粘贴到店铺吧！";
  job.fills = {
      attributeFill("弹出层署名", in.attribution),  // inside a double-quoted attribute
      attributeFill("图片宽度", in.width),
      attributeFill("图片高度", in.height),
      attributeFill("触发点图片", in.picture),
  };
  // Without points neither alignment fill is added, and the generation still goes on.
  if (auto points = alignmentPoints(in.side)) {
    job.fills.push_back(computedFill("触点对齐", points->first));
    job.fills.push_back(computedFill("弹出对齐", points->second));
  }
  // An empty offset is 0: "[,0]" would leave the configuration unreadable.
  job.fills.push_back(scriptNumberFill("X轴", in.offsetX));
  job.fills.push_back(scriptNumberFill("Y轴", in.offsetY));
  job.fills.push_back(userFill("弹出层内容", in.content));
  job.fills.push_back(computedFill("弹出层CLASS", in.className));
  return runTemplateJob(store, job);
}

std::string offsetReadout(std::string_view typed, std::string_view negative, std::string_view positive) {
  const double value = parseNumber(typed);
  // Truncation only decides the sign word and whether there is a read-out at all; the text shows
  // the full value. So 0.9 gives an empty string, while 3.5 gives the positive word followed by
  // "3.5PX". The sign is carried by the word, hence fabs.
  const long long whole = truncateToInt(value);
  if (whole == 0) return {};
  return std::string(whole < 0 ? negative : positive) + formatNumber(std::fabs(value)) + "PX";
}

}  // namespace velmora
