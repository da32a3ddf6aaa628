/*
 * Turns the poster's form into template fills and supplies the sample texts and random values the
 * form can start from. generateBarragePoster checks three numbers and leaves the order of the
 * fills to barrageFills. The random functions share drawLines and return texts rather than
 * numbers, ready to be put into the edit fields.
 */
#include "tools/widgets/barrage_poster.h"

#include "core/markup_escape.h"
#include "core/numbers.h"
#include "core/random_names.h"
#include "core/shop_edition.h"
#include "core/text_util.h"

namespace velmora {
namespace {

// Calls draw with line numbers 1..16, as barrageColourPattern expects, and stores the results from
// index 0.
template <typename Draw>
std::array<std::string, kBarrageLines> drawLines(Draw draw) {
  std::array<std::string, kBarrageLines> out;
  for (int k = 0; k < kBarrageLines; ++k) out[k] = draw(k + 1);
  return out;
}

std::string drawInt(int low, int high) { return std::to_string(randomInt(low, high)); }

}  // namespace

const std::array<std::string, kBarrageLines>& barrageSampleTexts() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid. A
  // list with fewer texts would still compile and leave the last lines empty.
  static const std::array<std::string, kBarrageLines> texts = {
      "质量超好，已经回购三次了！", "物流很快  第二天就到了", "颜色和图片一样，很满意", "客服态度特别好，耐心解答",
      "包装很用心，送人很有面子", "性价比超高，推荐购买", "尺码标准，穿着很舒服", "做工精细，没有线头",
      "老顾客了，一直很信任", "活动价太划算了！", "面料柔软，宝宝很喜欢", "跟朋友一起买的，都说好",
      "发货速度快，好评！", "比实体店便宜很多", "第二次购买，还是那么好", "五星好评，下次还来"};
  return texts;
}

// Browsers fold a run of plain blanks into one; the two blanks in the second sample become two
// "&nbsp;" and both show.
std::string barrageText(const std::string& text) { return replaceAll(text, " ", "&nbsp;"); }

const char* barrageColourPattern(int line) {
  switch (line) {
    case 1: case 3: return "LDDLDL";
    case 2: case 4: case 6: case 10: case 12: return "LDDLLD";
    case 5: return "LLLDDD";
    case 7: return "LDDDLL";
    case 8: case 11: case 13: case 16: return "LDLDLD";
    default: return "LDLLDD";  // 9, 14, 15
  }
}

std::array<std::string, kBarrageLines> randomBarrageSizes() {
  return drawLines([](int) { return drawInt(12, 22); });
}

std::array<std::string, kBarrageLines> randomBarrageSpeeds() {
  return drawLines([](int) { return drawInt(8, 25); });
}

std::array<std::string, kBarrageLines> randomBarrageColours() {
  return drawLines([](int line) {
    std::string colour = "#";
    for (const char* p = barrageColourPattern(line); *p; ++p)
      colour += *p == 'L' ? static_cast<char>('a' + randomInt(0, 5)) : static_cast<char>('0' + randomInt(0, 9));
    return colour;
  });
}

std::vector<Fill> barrageFills(const BarragePosterInputs& in) {
  // 宽度, 高度, then the picture and the direction, then the spacing and the offset.
  std::vector<Fill> fills = fullWidthFills(in.width, in.height, in.spacing, shopEditionFromText(in.edition));
  // Inserting at index 2 puts these two behind width and height and moves the spacings back, so
  // fullWidthFills must return at least two fills. A direction other than "从右到左" counts as
  // "right".
  fills.insert(fills.begin() + 2,
               {attributeFill("背景图片地址", in.background, true),
                computedFill("滚动方向", in.direction == "从右到左" ? "left" : "right")});
  std::vector<std::string> texts;
  for (const std::string& t : in.texts) texts.push_back(barrageText(t));
  // The fills are grouped by word and not by line: the texts of all lines come first, then the
  // speeds, the colours and the sizes.
  for (const auto& [word, values] : {std::pair<const char*, std::vector<std::string>>{"滚动文本", texts},
                                     {"滚动速度", {in.speeds.begin(), in.speeds.end()}},
                                     {"文本颜色", {in.colours.begin(), in.colours.end()}},
                                     {"字体大小", {in.sizes.begin(), in.sizes.end()}}}) {
    auto items = itemFills(word, values);
    fills.insert(fills.end(), items.begin(), items.end());
  }
  return fills;
}

Outcome generateBarragePoster(const BarragePosterInputs& in, const TemplateSource& store) {
  // Only these three are checked; the lines' texts, sizes, colours and speeds go into the template
  // fills without a check.
  if (auto bad = firstFailure({number("宽度编辑框", in.width), number("高度编辑框", in.height),
                               number("消除间距组合框", in.spacing)}))
    return *bad;
  TemplateJob job;
  job.requiredFiles = {"全屏弹幕特效.txt"};
  job.file = "全屏弹幕特效.txt";
  job.missingMessage = "全屏弹幕特效代码数据缺失！";
  job.successMessage = "生成并复制成功！";
  job.fills = barrageFills(in);
  return runTemplateJob(store, job);
}

}  // namespace velmora
