/*
 * Turns the typed poster and video measurements and two addresses into a finished poster block.
 * The fields are checked first, then the player markup is built from the video address and size,
 * and finally everything is filled into a form-held template. It works from its input struct alone
 * and reads no widgets or settings.
 */
#include "tools/layout/home_video_poster.h"

#include "core/markup_escape.h"
#include "core/numbers.h"
#include "core/video_player.h"
#include "tools/layout/fixed_background.h"

namespace velmora {

Outcome generateHomeVideoPoster(const HomeVideoPosterInputs& in) {
  // The six measurements are checked for presence and then as numbers; the two addresses are
  // checked for presence only.
  if (auto bad = firstFailure({
          required("视频海报宽度编辑框", in.posterWidth, "请输入海报宽度"),
          number("视频海报宽度编辑框", in.posterWidth),
          required("视频海报高度编辑框", in.posterHeight, "请输入海报高度"),
          number("视频海报高度编辑框", in.posterHeight),
          required("视频宽度编辑框", in.videoWidth, "请输入视频宽度"),
          number("视频宽度编辑框", in.videoWidth),
          required("视频高度编辑框", in.videoHeight, "请输入视频高度"),
          number("视频高度编辑框", in.videoHeight),
          required("视频顶部编辑框", in.top, "请输入视频顶部距离"),
          number("视频顶部编辑框", in.top, "视频顶部距离"),
          required("视频左边编辑框", in.left, "请输入视频左距离"),
          number("视频左边编辑框", in.left, "视频左距离"),
          required("视频海报地址编辑框", in.posterAddress, "请输入海报地址"),
          required("视频地址编辑框", in.videoAddress, "请输入视频地址"),
      }))
    return *bad;
  TemplateJob job;
  job.formTemplate = "home_video_poster.html";
  job.missingMessage = "首页视频海报代码数据缺失！";
  job.successMessage = "生成并复制成功！快CTRL+V粘贴到店铺吧！";
  // An .mp4 (or other) address plays as an HTML5 video; an .swf keeps the Flash form.
  VideoPlayer player{.address = in.videoAddress, .width = in.videoWidth, .height = in.videoHeight};
  player.flashFullScreen = false;
  player.flashPluginPage = in.playerDownloadPage;
  // The video size is used twice, inside the player markup and again as two fills of its own, so
  // both places receive the same numbers.
  job.fills = {
      userFill("视频播放器", videoPlayerMarkup(player)),
      attributeFill("视频海报宽度", in.posterWidth), attributeFill("视频海报高度", in.posterHeight),
      attributeFill("视频宽度", in.videoWidth),      attributeFill("视频高度", in.videoHeight),
      attributeFill("视频上边距", in.top),           attributeFill("视频左边距", in.left),
      attributeFill("视频海报地址", in.posterAddress),
      computedFill("联系方式", in.contactHandle),
  };
  return runTemplateJob(job);
}

}  // namespace velmora
