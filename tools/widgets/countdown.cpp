/*
 * Checks the typed date parts and the background address, then fills the word places of a form
 * template with them and returns the outcome; a failed check ends the run before any template
 * work.
 */
#include "tools/widgets/countdown.h"

#include "core/generation.h"
#include "core/markup_escape.h"
#include "core/numbers.h"

namespace velmora {

Outcome generateCountdown(const CountdownInputs& in, const TemplateSource& store) {
  // The required check of a field stands before its number check, so an empty year is answered
  // with the request to enter one. The end content has no entry, since an empty one is allowed.
  if (auto bad = firstFailure({
          required("年编辑框", in.year, "请输入年份"),
          number("年编辑框", in.year, "年"),
          required("月编辑框", in.month, "请输入月份"),
          number("月编辑框", in.month, "月"),
          required("日编辑框", in.day, "请输入天数"),
          number("日编辑框", in.day, "日"),
          required("时编辑框", in.hour, "请输入小时"),
          number("时编辑框", in.hour, "时"),
          required("分编辑框", in.minute, "请输入分钟"),
          number("分编辑框", in.minute, "分"),
          required("秒编辑框", in.second, "请输入秒钟"),
          number("秒编辑框", in.second, "秒"),
          required("倒计时背景图片编辑框1", in.background, "请输入背景图片"),
      }))
    return *bad;

  TemplateJob job;
  job.formTemplate = "countdown.html";
  job.missingMessage = "倒计时代码数据缺失！";
  job.successMessage = "生成倒计时代码成功！快CTRL+V粘贴到店铺吧！";
  // The six date words are single characters: the typed values must not meet the later ones.
  job.fills = {
      configStringFill("年", in.year),         configStringFill("月", in.month),  configStringFill("日", in.day),
      configStringFill("时", in.hour),         configStringFill("分", in.minute), configStringFill("秒", in.second),
      attributeFill("背景图片", in.background), userFill("结束显示的内容", in.endContent),
  };
  return runTemplateJob(store, job);
}

}  // namespace velmora
