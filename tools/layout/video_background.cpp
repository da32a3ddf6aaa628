/*
 * Checks the form's texts, then fills a template with a video player and a linked picture laid
 * over it. The sizes, spacings and offset come from fullWidthFills, and the remaining fills are
 * woven in between them before runTemplateJob does the work.
 */
#include "tools/layout/video_background.h"

#include "core/generation.h"
#include "core/markup_escape.h"
#include "core/numbers.h"
#include "core/shop_edition.h"
#include "core/video_player.h"

namespace velmora {

Outcome generateVideoBackground(const VideoBackgroundInputs& in, const TemplateSource& store) {
  if (auto bad = firstFailure({
          required("宽度编辑框", in.width, "请输入宽度"),
          number("宽度编辑框", in.width),
          required("高度编辑框", in.height, "请输入高度"),
          number("高度编辑框", in.height),
          number("消除间距组合框", in.spacing),
          required("点击链接编辑框", in.link, "请输入点击链接地址"),
          required("透明图片编辑框", in.picture, "请输入透明图片"),
          required("视频地址编辑框", in.video, "请输入视频地址"),
      }))
    return *bad;
  TemplateJob job;
  job.requiredFiles = {"全屏透明视频背景.txt"};
  job.file = "全屏透明视频背景.txt";
  job.missingMessage = "全屏透明视频背景代码数据缺失！";
  job.successMessage = "生成成功！";
  // 宽度, 高度, 上间距, 下间距 and 偏移值 as every full-width block takes them.
  std::vector<Fill> shared = fullWidthFills(in.width, in.height, in.spacing, shopEditionFromText(in.edition));
  // The video runs 300 pixels taller than the block, so a player's controls stay out of sight.
  const std::string videoHeight = formatNumber(parseNumber(in.height) + 300);
  // The player gets the taller height while the block keeps its own: a height of 600 gives a 900
  // pixel video.
  VideoPlayer player{.address = in.video, .width = in.width, .height = videoHeight};
  player.flashMode = "opaque";
  player.flashVars = "scene=taobao_shop&amp;autoplay=true";
  // The shared fills are taken by position: 0 and 1 are width and height, 2 and 3 the spacings. A
  // change of their order in fullWidthFills has to be followed here.
  job.fills = {userFill("视频播放器", videoPlayerMarkup(player)),
               shared[0], shared[1], attributeFill("点击链接", in.link),
               attributeFill("透明图片地址", in.picture), shared[2], shared[3], computedFill("视频高", videoHeight)};
  // The offset is the fifth fill and may be absent, so it is tested for; the first four are used
  // without a test.
  if (shared.size() > 4) job.fills.push_back(shared[4]);
  return runTemplateJob(store, job);
}

}  // namespace velmora
