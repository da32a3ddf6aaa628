/*
 * Turns a list of picture addresses into a looping animation, one template frame for each picture.
 * The typed speed and list are first normalised by frameSpeed and framePictures, which the field
 * checks use as well, so what passes the check is what generation uses. After the template job has
 * filled the frames, those left without a picture are removed from the text.
 */
#include "tools/widgets/frame_animation.h"

#include "core/markup_escape.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/shop_edition.h"
#include "core/text_util.h"

namespace velmora {
namespace {

// True for an empty line too, since the search then finds no character at all.
bool blank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

std::string frameSamplePictures() {
  const std::string pattern = settings().get("samples", "frame_animation_picture");
  if (pattern.empty()) return {};
  std::string lines;
  // The line break goes before every number but the first, so a pattern "p{n}" gives p1 to p79 on
  // 79 lines with no empty line at the end.
  for (int n = 1; n <= 79; ++n) lines += (n > 1 ? "\n" : "") + replaceAll(pattern, "{n}", std::to_string(n));
  return lines;
}

std::optional<std::string> frameSpeed(const std::string& typed) {
  // Folding comes first, so a full-width 5 turns into the one-byte "5" and passes the size test;
  // "0", "10" and an empty text give nullopt.
  const std::string folded = foldFullWidth(typed);
  if (folded.size() != 1 || folded[0] < '1' || folded[0] > '9') return std::nullopt;
  return folded;
}

std::vector<std::string> framePictures(const std::string& list) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find_first_of("\r\n", start);
    if (end == std::string::npos) end = list.size();
    std::string line = list.substr(start, end - start);
    if (!blank(line)) lines.push_back(std::move(line));
    // A CR followed by LF counts as one break. For "a\r\nb" the first end is 1, moves to 2 here,
    // and the next line starts at 3. When the last line ends at size(), start becomes size() + 1
    // and the loop stops.
    if (end < list.size() && list[end] == '\r' && end + 1 < list.size() && list[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

std::optional<Outcome> checkFrameAnimation(const FrameAnimationInputs& in) {
  return firstFailure({
      required("宽度编辑框", in.width, "请输入宽度"),
      number("宽度编辑框", in.width),
      required("高度编辑框", in.height, "请输入高度"),
      number("高度编辑框", in.height),
      number("消除间距组合框", in.spacing),
      failsWhen(!frameSpeed(in.speed), "速度编辑框", "请输入1-9的整数！"),
      required("点击地址编辑框", in.link, "请输入点击链接地址"),
      failsWhen(framePictures(in.pictures).empty(), "图片列表编辑框", "请输入图片列表内容"),
  });
}

Outcome generateFrameAnimation(const FrameAnimationInputs& in, const TemplateSource& store,
                               const std::string& timeStamp) {
  if (auto bad = checkFrameAnimation(in)) return *bad;
  // Dereferenced below without a test: checkFrameAnimation has already refused a speed for which
  // this would be nullopt.
  const auto speed = frameSpeed(in.speed);
  const auto pictures = framePictures(in.pictures);
  TemplateJob job;
  job.requiredFiles = {"逐帧循环动画.txt"};
  job.file = "逐帧循环动画.txt";
  job.missingMessage = "逐帧循环动画代码数据缺失！";
  job.successMessage = "生成成功！";
  const auto geometry = fullWidthFills(in.width, in.height, in.spacing, shopEditionFromText(in.edition));
  job.fills = {computedFill("透明遮罩", settings().address("effect_cover_picture")),
               geometry[0], geometry[1], computedFill("速度", *speed), attributeFill("链接地址", in.link)};
  // Adds the geometry fills after the two placed above, so the speed and link come between them.
  // fullWidthFills must return at least two entries for this.
  job.fills.insert(job.fills.end(), geometry.begin() + 2, geometry.end());
  job.fills.insert(job.fills.end(), {computedFill("时间戳", timeStamp),
                                     computedFill("是否触动", in.pauseOnHover ? "none" : "block")});
  // Pictures beyond kMaxFrames are dropped without a message: of 130 addresses the first 100 are
  // used.
  const std::vector<std::string> used(pictures.begin(), pictures.begin() + std::min<std::size_t>(pictures.size(), kMaxFrames));
  auto frames = itemFills("图片", used);
  job.fills.insert(job.fills.end(), frames.begin(), frames.end());

  Outcome out = runTemplateJob(store, job);
  if (!out.delivered()) return out;
  // Frames that got no picture go whole, so no empty url() is left to fetch.
  const std::string empty = "            <li class=\"footer-more-trigger sn-simple-logo \" style=\"width: " + in.width +
                            "px; height: " + in.height +
                            "px; padding: 0px; top: auto; left: auto; border: 0px; display: none; background: url(图片);\"></li>";
  // The match is exact, so a change to this line in the template, even to its twelve leading
  // spaces, must be made in the string above as well. The two calls cover templates with CRLF and
  // with LF line ends.
  out.text = replaceAll(std::move(out.text), empty + "\r\n", "");
  out.text = replaceAll(std::move(out.text), empty + "\n", "");
  return out;
}

}  // namespace velmora
