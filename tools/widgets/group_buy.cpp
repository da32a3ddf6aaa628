/*
 * Builds a group-buy module with a countdown in one of two forms, chosen by the running flag. The
 * flag decides three things that must agree: which time fields are checked, which template is used
 * and which time values are filled in. The product fields are common to both forms and are checked
 * first. The first failed check ends the call before the template job runs.
 */
#include "tools/widgets/group_buy.h"

#include "core/generation.h"
#include "core/markup_escape.h"
#include "core/numbers.h"

namespace velmora {

// Matches the choice text exactly. An empty result is not an error: generateGroupBuy then adds no
// width fill and leaves the template's width text alone.
std::string groupBuyWidth(const std::string& choice) {
  if (choice == "天猫990") return "990";
  if (choice == "淘宝950") return "950";
  return {};
}

Outcome generateGroupBuy(const GroupBuyInputs& in, const TemplateSource& store) {
  std::vector<FieldCheck> checks = {
      required("图片地址编辑框", in.picture, "请输入宝贝图片地址"),
      required("宝贝链接编辑框", in.link, "请输入宝贝链接地址"),
      required("宝贝标题编辑框", in.title, "请输入宝贝标题"),
      required("编辑框_标题前缀", in.prefix, "请输入标题前缀，如:今日团购、冰点促销、年终大促"),
      required("优惠价编辑框", in.groupPrice, "请输入优惠价"),
      required("原价编辑框", in.listPrice, "请输入原价"),
      required("折扣编辑框", in.discount, "请输入折扣"),
      required("购买人数编辑框", in.buyers, "请输入购买人数"),
  };
  // Only the chosen panel is checked: the hidden one plays no part in the code.
  if (in.running) {
    // Each part of the date is checked for presence and then for being a number, in the order year
    // to second. With the year filled in and the month empty, the user is asked for the month even
    // if later parts are empty too.
    checks.push_back(required("编辑框_年", in.year, "请输年份"));
    checks.push_back(number("编辑框_年", in.year, "年"));
    checks.push_back(required("编辑框_月", in.month, "请输月份"));
    checks.push_back(number("编辑框_月", in.month, "月"));
    checks.push_back(required("编辑框_日", in.day, "请输日期"));
    checks.push_back(number("编辑框_日", in.day, "日"));
    checks.push_back(required("编辑框_时", in.hour, "请输小时"));
    checks.push_back(number("编辑框_时", in.hour, "时"));
    checks.push_back(required("编辑框_分", in.minute, "请输分钟"));
    checks.push_back(number("编辑框_分", in.minute, "分"));
    checks.push_back(required("编辑框_秒", in.second, "请输秒钟"));
    checks.push_back(number("编辑框_秒", in.second, "秒"));
  } else {
    checks.push_back(required("天数编辑框", in.days, "请输天数"));
    checks.push_back(number("天数编辑框", in.days));
    checks.push_back(required("小时数编辑框", in.hours, "请输小时"));
    checks.push_back(number("小时数编辑框", in.hours));
    checks.push_back(required("分钟数编辑框", in.minutes, "请输分钟"));
    checks.push_back(number("分钟数编辑框", in.minutes));
  }
  if (auto bad = firstFailure(checks)) return *bad;

  TemplateJob job;
  // Both templates are listed as required, whichever of them this run fills.
  job.requiredFiles = {"团购倒计时z.txt", "团购倒计时w.txt"};
  job.file = in.running ? "团购倒计时z.txt" : "团购倒计时w.txt";
  job.missingMessage = "团购倒计时代码数据缺失！";
  job.successMessage = "生成并复制成功！";
  const std::string width = groupBuyWidth(in.width);
  if (!width.empty()) job.fills.push_back(computedFill("宽度", width));
  // The elements of a braced list are const, so f is a copy of each one, and that copy is then
  // moved into the job.
  for (Fill f : {
           attributeFill("主图图片地址", in.picture),
           attributeFill("宝贝链接地址", in.link),
           userFill("宝贝标题", in.title),
           userFill("今日团购：", in.prefix),
           userFill("优惠价", in.groupPrice),
           userFill("原价", in.listPrice),
           userFill("折扣", in.discount),
           userFill("购买人数", in.buyers),
       })
    job.fills.push_back(std::move(f));
  if (in.running) {
    // Both forms use the placeholders 日期, 小时 and 分钟 with different meanings: here they take the
    // day, hour and minute of a date, in the other branch a number of days, hours and minutes. The
    // fill functions differ as well, so the branches cannot simply be merged.
    for (Fill f : {configStringFill("年份", in.year), configStringFill("月份", in.month), configStringFill("日期", in.day),
                   configStringFill("小时", in.hour), configStringFill("分钟", in.minute), configStringFill("秒钟", in.second)})
      job.fills.push_back(std::move(f));
  } else {
    for (Fill f : {attributeFill("日期", in.days), attributeFill("小时", in.hours), attributeFill("分钟", in.minutes)})
      job.fills.push_back(std::move(f));
  }
  return runTemplateJob(store, job);
}

}  // namespace velmora
