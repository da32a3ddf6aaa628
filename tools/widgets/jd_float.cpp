/*
 * Validates the floating module's size, position and content, then fills jd_float.html through
 * runTemplateJob. Placement is reduced to a vertical word, a horizontal word and two distances.
 */
#include "tools/widgets/jd_float.h"

#include "core/markup_escape.h"
#include "core/numbers.h"

namespace velmora {

Outcome generateJdFloat(const JdFloatInputs& in, const TemplateSource& store) {
  const bool middle = in.side == JdFloatSide::Middle;
  // In the middle the side distance plays no part: its emptiness test is switched off, and the
  // number check gets an empty string instead of text left in the disabled field.
  if (auto bad = firstFailure({
          required("悬浮宽度", in.width, "请输入悬浮宽度"),
          number("悬浮宽度", in.width),
          required("悬浮高度", in.height, "请输入悬浮高度"),
          number("悬浮高度", in.height),
          // The field is disabled in the middle: nobody could type the missing value.
          failsWhen(!middle && in.sideDistance.empty(), "悬浮距离屏幕左右编辑框", "请输入悬浮中间距离"),
          number("悬浮距离屏幕左右编辑框", middle ? std::string() : in.sideDistance, "悬浮中间距离"),
          required("悬浮顶底部编辑框", in.verticalDistance, "请输入悬浮顶部距离"),
          number("悬浮顶底部编辑框", in.verticalDistance, "悬浮顶部距离"),
          required("悬浮内容", in.content, "请输入悬浮内容"),
      }))
    return *bad;

  TemplateJob job;
  job.formTemplate = "jd_float.html";
  job.successMessage = "生成京东悬浮并复制成功";
  // Middle placement uses the fixed "50%"; left and right pass the typed distance through
  // scriptNumberFill, as the vertical distance is.
  job.fills = {
      attributeFill("宽度", in.width),
      attributeFill("高度", in.height),
      scriptNumberFill("顶底距离", in.verticalDistance),
      userFill("悬浮内容", in.content),
      computedFill("顶底部", in.bottom ? "bottom" : "top"),
      computedFill("左中右部", middle ? "middle" : (in.side == JdFloatSide::Left ? "left" : "right")),
      middle ? computedFill("左中右距离", "50%") : scriptNumberFill("左中右距离", in.sideDistance),
  };
  return runTemplateJob(store, job);
}

}  // namespace velmora
