/*
 * Builds the code for a poster with a layer that can be closed and brought back. The inputs are
 * checked, the template is cut into three at its 【 and 】 markers, and one list of fills is applied
 * to the pieces. The normal result joins all three pieces without the markers, while the carousel
 * result is the middle piece alone.
 */
#include "tools/widgets/closable_layer.h"

#include "core/generation.h"
#include "core/markup_escape.h"
#include "core/numbers.h"
#include "core/shop_edition.h"

namespace velmora {
namespace {

// Each marker is one character but three bytes in UTF-8, so offsets use size() and not 1.
constexpr std::string_view kOpen = "【";
constexpr std::string_view kClose = "】";

// The result replaces the word scrollx in the template, so ScrollX leaves the text as it is and
// Fade turns it into fade. The return after the switch also covers a value outside the enum.
const char* effectWord(LayerEffect effect) {
  switch (effect) {
    case LayerEffect::ScrollX: return "scrollx";
    case LayerEffect::ScrollY: return "scrolly";
    case LayerEffect::Fade: return "fade";
    case LayerEffect::None: break;
  }
  return "none";
}

std::vector<Fill> layerFills(const ClosableLayerInputs& in) {
  std::vector<Fill> fills = {
      attributeFill("海报宽度", in.posterWidth),
      attributeFill("海报高度", in.posterHeight),
      attributeFill("海报背景地址", in.posterAddress),
  };
  // The carousel words include the unit: replacing 关闭层宽度px gives auto, where replacing only 关闭层宽度
  // would give autopx. In the other branch the unit stays, so 300 gives 300px.
  if (in.carousel) {
    // The carousel's fixed layer places and sizes the layer itself.
    for (const char* word : {"关闭层左右偏移px", "关闭层上下偏移px", "关闭层宽度px", "关闭层高度px"})
      fills.push_back(computedFill(word, "auto"));
  } else {
    fills.push_back(attributeFill("关闭层左右偏移", in.layerLeft));
    fills.push_back(attributeFill("关闭层上下偏移", in.layerTop));
    fills.push_back(attributeFill("关闭层宽度", in.layerWidth));
    fills.push_back(attributeFill("关闭层高度", in.layerHeight));
  }
  // Added only when editionOffset gives a value for this width and edition.
  if (auto offset = editionOffset(in.posterWidth, shopEditionFromText(in.edition)))
    fills.push_back(computedFill("偏移值", *offset));
  fills.push_back(userFill("关闭层内容", in.codeMode ? in.layerCode : linkedPictureLayer(in.layerPicture, in.layerLink)));
  fills.push_back(attributeFill("关闭按钮宽度", in.closeWidth));
  fills.push_back(attributeFill("关闭按钮高度", in.closeHeight));
  fills.push_back(attributeFill("关闭按钮图片", in.closePicture));
  fills.push_back(attributeFill("关闭左右偏移", in.closeLeft));
  fills.push_back(attributeFill("关闭上下偏移", in.closeTop));
  fills.push_back(computedFill("是否显示展开按钮", in.showExpand ? "block" : "none"));
  // Filled even when the expand button is hidden, so the code stays whole.
  fills.push_back(attributeFill("展开按钮宽度", in.expandWidth));
  fills.push_back(attributeFill("展开按钮高度", in.expandHeight));
  fills.push_back(attributeFill("展开按钮图片", in.expandPicture));
  fills.push_back(attributeFill("展开左右偏移", in.expandLeft));
  fills.push_back(attributeFill("展开上下偏移", in.expandTop));
  fills.push_back(computedFill("scrollx", effectWord(in.effect)));
  return fills;
}

}  // namespace

// Order matters: the first failure is the one reported, and required comes before number for a
// field so that an empty one gets its own message.
std::optional<Outcome> checkClosableLayer(const ClosableLayerInputs& in) {
  std::vector<FieldCheck> checks = {
      required("背景海报宽度编辑框", in.posterWidth, "请输入海报宽度"),
      number("背景海报宽度编辑框", in.posterWidth),
      required("背景海报高度编辑框", in.posterHeight, "请输入海报高度"),
      number("背景海报高度编辑框", in.posterHeight),
      required("背景海报地址编辑框", in.posterAddress, "请输入海报地址"),
      required("编辑框_关闭层宽度", in.layerWidth, "请输入关闭层宽度"),
      number("编辑框_关闭层宽度", in.layerWidth),
      required("编辑框_关闭层高度", in.layerHeight, "请输入关闭层高度"),
      number("编辑框_关闭层高度", in.layerHeight),
  };
  // Only the content of the current mode is checked, so what was left in the other mode's fields
  // cannot block the job.
  if (in.codeMode) {
    checks.push_back(required("关闭层代码内容编辑框", in.layerCode, "请输入关闭层代码内容"));
  } else {
    checks.push_back(required("编辑框_关闭层图片", in.layerPicture, "请输入关闭层图片地址"));
    checks.push_back(required("编辑框_关闭层跳转链接", in.layerLink, "请输入关闭层跳转链接"));
  }
  checks.push_back(required("编辑框_关闭层按钮宽度", in.closeWidth, "请输入关闭层按钮宽度"));
  checks.push_back(number("编辑框_关闭层按钮宽度", in.closeWidth));
  checks.push_back(required("编辑框_关闭层按钮高度", in.closeHeight, "请输入关闭层按钮高度"));
  checks.push_back(number("编辑框_关闭层按钮高度", in.closeHeight));
  checks.push_back(required("编辑框_关闭按钮距海报左", in.closeLeft, "请输入关闭按钮距海报左"));
  checks.push_back(number("编辑框_关闭按钮距海报左", in.closeLeft));
  checks.push_back(required("编辑框_关闭按钮距海报顶", in.closeTop, "请输入关闭按钮距海报顶"));
  checks.push_back(number("编辑框_关闭按钮距海报顶", in.closeTop));
  checks.push_back(required("编辑框_关闭按钮图片", in.closePicture, "请输入关闭按钮图片地址"));
  if (in.showExpand) {
    checks.push_back(required("编辑框_展开层按钮宽度", in.expandWidth, "请输入展开层按钮宽度"));
    checks.push_back(number("编辑框_展开层按钮宽度", in.expandWidth));
    checks.push_back(required("编辑框_展开层按钮高度", in.expandHeight, "请输入展开层按钮高度"));
    checks.push_back(number("编辑框_展开层按钮高度", in.expandHeight));
    checks.push_back(required("编辑框_展开按钮距海报左", in.expandLeft, "请输入展开按钮距海报左"));
    checks.push_back(number("编辑框_展开按钮距海报左", in.expandLeft));
    checks.push_back(required("编辑框_展开按钮距海报顶", in.expandTop, "请输入展开按钮距海报顶"));
    checks.push_back(number("编辑框_展开按钮距海报顶", in.expandTop));
    checks.push_back(required("编辑框_展开按钮图片", in.expandPicture, "请输入展开按钮图片地址"));
  }
  return firstFailure(checks);
}

// The picture is the background of an anchor that fills the layer, so the whole area is clickable.
std::string linkedPictureLayer(const std::string& picture, const std::string& link) {
  return applyFills(
      "<a href=\"关闭层跳转链接\" target=\"_blank\" style=\"width:100%;height:100%;display:block;"
      "background:url(关闭层图片地址)\"></a>",
      {attributeFill("关闭层图片地址", picture), attributeFill("关闭层跳转链接", link)});
}

Outcome generateClosableLayer(const ClosableLayerInputs& in, const TemplateSource& store) {
  if (auto bad = checkClosableLayer(in)) return *bad;

  TemplateJob job;
  job.requiredFiles = {kClosableLayerFile};
  job.file = kClosableLayerFile;
  const Outcome missing = Outcome::failed("可关闭层代码数据缺失！");
  const auto text = loadJobTemplate(store, job);
  if (!text) return missing;
  // Split before any fill: the seller's code may hold "【限时】" of its own.
  const size_t open = text->find(kOpen);
  // With no opening marker this passes npos on, so the one test below covers both missing markers.
  // Starting after the opening one ignores a stray 】 before it.
  const size_t close = open == std::string::npos ? open : text->find(kClose, open + kOpen.size());
  if (close == std::string::npos) return missing;
  const std::string before = text->substr(0, open);
  // With open at 10 and close at 40, the middle piece starts at 13 and is 27 bytes long; the last
  // piece starts at 43.
  const std::string marked = text->substr(open + kOpen.size(), close - open - kOpen.size());
  const std::string after = text->substr(close + kClose.size());

  const std::vector<Fill> fills = layerFills(in);
  if (in.carousel)
    return Outcome::deliver(applyFills(marked, fills), "复制成功！将代码复制到轮播的[悬浮固定层]里面吧！");
  return Outcome::deliver(applyFills(before, fills) + applyFills(marked, fills) + applyFills(after, fills),
                          "生成并复制成功！");
}

}  // namespace velmora
