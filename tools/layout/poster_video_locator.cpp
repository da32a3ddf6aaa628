/*
 * Builds the markup of a poster with a video placed on it, and rewrites video addresses.
 * generatePosterVideo returns the first failed check if there is one; otherwise it describes a
 * TemplateJob that runTemplateJob fills from the store. The address helpers and positionRefused
 * stand apart from it and keep no state, so the form can call them on each change.
 */
#include "tools/layout/poster_video_locator.h"

#include "core/markup_escape.h"
#include "core/numbers.h"
#include "core/template_source.h"
#include "core/video_player.h"

namespace velmora {
namespace {

// Each pass works on the result of the pass before, so the replacement must not contain a marker
// still to come.
std::string replaceAll(std::string text, const std::vector<std::string>& from, const std::string& to) {
  for (const std::string& f : from) text = fillPlaceholder(text, f, to);
  return text;
}

}  // namespace

Outcome generatePosterVideo(const PosterVideoInputs& in, const TemplateSource& store) {
  // For each field, required stands before number, so an empty field gets its own prompt.
  if (auto bad = firstFailure({
          required("定位海报宽度编辑框", in.posterWidth, "请输入海报宽度"),
          number("定位海报宽度编辑框", in.posterWidth),
          required("定位海报高度编辑框", in.posterHeight, "请输入海报高度"),
          number("定位海报高度编辑框", in.posterHeight),
          required("海报地址编辑框", in.posterAddress, "请输入海报地址"),
          required("定位视频宽度编辑框", in.videoWidth, "请输入视频宽度"),
          number("定位视频宽度编辑框", in.videoWidth),
          required("定位视频高度编辑框", in.videoHeight, "请输入视频高度"),
          number("定位视频高度编辑框", in.videoHeight),
          required("视频地址编辑框", in.videoAddress, "请输入视频地址"),
          required("视频距离海报左边编辑框", in.left, "请输入左边距离"),
          number("视频距离海报左边编辑框", in.left, "左边距离"),
          required("视频距离海报顶边编辑框", in.top, "请输入顶边距离"),
          number("视频距离海报顶边编辑框", in.top, "顶边距离"),
      }))
    return *bad;
  TemplateJob job;
  job.requiredFiles = {"视频海报定位.txt"};
  job.file = "视频海报定位.txt";
  job.missingMessage = "视频海报定位代码数据缺失！";
  job.successMessage = "生成并复制成功！";
  VideoPlayer player{.address = in.videoAddress, .width = in.videoWidth, .height = in.videoHeight};
  job.fills = {
      userFill("视频播放器", videoPlayerMarkup(player)),
      attributeFill("视频海报宽度", in.posterWidth),
      attributeFill("视频海报高度", in.posterHeight),
      attributeFill("视频宽度", in.videoWidth),
      attributeFill("视频高度", in.videoHeight),
      attributeFill("视频海报地址", in.posterAddress),
      attributeFill("视频左边距", in.left),
      attributeFill("视频上边距", in.top),
      // Half the poster width, not truncated: 1921 gives 960.5.
      computedFill("偏移值", formatNumber(parseNumber(in.posterWidth) / 2)),
  };
  return runTemplateJob(store, job);
}

// Each list leaves out the style's own marker: style 1 turns "t/2" into "t/7" and keeps an
// existing "t/7". An index outside 0..2, such as the -1 of a box with no selection, returns the
// address unchanged.
std::string videoAddressForStyle(std::string address, int style) {
  switch (style) {
    case 0: return replaceAll(std::move(address), {"t/2", "t/5", "t/7", "t/8"}, "t/1");
    case 1: return replaceAll(std::move(address), {"t/1", "t/2", "t/5", "t/8"}, "t/7");
    case 2: return replaceAll(std::move(address), {"t/1", "t/2", "t/5", "t/7"}, "t/8");
    default: return address;
  }
}

std::string videoAddressForAutoplay(std::string address, bool autoplay) {
  return autoplay ? fillPlaceholder(address, "p/2/e", "p/1/e") : fillPlaceholder(address, "p/1/e", "p/2/e");
}

// A comparison of bytes, not of numbers: '-' is 0x2D and sorts before '0' at 0x30, while "0", "15"
// and even a letter pass.
bool positionRefused(std::string_view text) { return text < std::string_view("0"); }

}  // namespace velmora
