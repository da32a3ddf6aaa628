/*
 * Turns the form's choices into the attribute words of an HTML marquee and fills marquee.html with
 * them, the sizes and the content. Two helpers map the enums to words, and the checks run before
 * the job is put together.
 */
#include "tools/widgets/marquee.h"

#include "core/markup_escape.h"
#include "core/numbers.h"

namespace velmora {

namespace {

// The word names the side the content moves towards, so LeftToRight gives "right". The final
// return covers a value outside the enum and matches the RightToLeft default.
const char* directionWord(MarqueeDirection d) {
  switch (d) {
    case MarqueeDirection::LeftToRight: return "right";
    case MarqueeDirection::TopToBottom: return "down";
    case MarqueeDirection::RightToLeft: return "left";
    case MarqueeDirection::BottomToTop: return "up";
  }
  return "left";
}

const char* behaviourValue(MarqueeBehaviour b) {
  switch (b) {
    case MarqueeBehaviour::Once: return "slide";
    case MarqueeBehaviour::Repeat: return "scroll";
    case MarqueeBehaviour::BackAndForth: return "alternate";
  }
  return "scroll";
}

}  // namespace

Outcome generateMarquee(const MarqueeInputs& in, const TemplateSource& store) {
  // Built separately so that its clear flag can be set. It is listed last, after the checks that
  // the speed is present and numeric.
  FieldCheck speed = atLeast("滚动速度编辑框", in.speed, 1, "滚动速度不能小于1");
  speed.clear = true;
  if (auto bad = firstFailure({
          required("滚动宽度编辑框", in.width, "请输入滚动宽度"),
          number("滚动宽度编辑框", in.width),
          required("滚动高度编辑框", in.height, "请输入滚动高度"),
          number("滚动高度编辑框", in.height),
          required("滚动速度编辑框", in.speed, "请输入滚动速度"),
          number("滚动速度编辑框", in.speed),
          required("滚动代码内容编辑框", in.content, "请输入滚动内容"),
          speed,
      }))
    return *bad;

  TemplateJob job;
  job.formTemplate = "marquee.html";
  job.successTitle = "生成并复制成功！";
  job.successMessage = "快复制到店铺看看效果吧！";
  // Repeat replaces the behaviour attribute with identical text, while BackAndForth turns scroll
  // into alternate.
  job.fills = {
      attributeFill("宽度", in.width),
      attributeFill("高度", in.height),
      attributeFill("速度", in.speed),
      // The whole attribute is the word, so "scrollamount" is never touched.
      computedFill("behavior=\"scroll\"", std::string("behavior=\"") + behaviourValue(in.behaviour) + "\""),
      computedFill("方位", directionWord(in.direction)),
      userFill("内容", in.content),
  };
  return runTemplateJob(store, job);
}

}  // namespace velmora
