/*
 * Builds the navigation CSS by replacing marker words in a template file with the form's values.
 * generateSystemNavCss checks the numeric fields, takes the ordered list from systemNavCssFills
 * and runs the template job. The three optional divider lines share addDivider, and navColourText
 * is the rule the form applies to its colour fields while the user types.
 */
#include "tools/widgets/system_nav_css.h"

#include "core/numbers.h"

namespace velmora {

namespace {

// A divider's three words: ticked, they take "1", the colour and the style; cleared,
// the show word takes "0" and " style colour" goes with the blanks before each word.
void addDivider(std::vector<Fill>& fills, const NavDivider& d, const std::string& show, const std::string& colour,
                const std::string& style) {
  if (!d.on) {
    fills.push_back(computedFill(show, "0"));
    // Style and colour are removed as one piece of text, so the template must hold them side by
    // side in this order. For the main bar that is " 主分割线样式 主分割线颜色", and the colour kept in the
    // form is ignored.
    fills.push_back(computedFill(" " + style + " " + colour, ""));
    return;
  }
  fills.push_back(computedFill(show, "1"));
  fills.push_back(userFill(colour, d.colour));
  if (d.style == "虚线") fills.push_back(computedFill(style, "dashed"));
  else if (d.style == "实线") fills.push_back(computedFill(style, "solid"));
}

}  // namespace

std::string navColourText(const std::string& typed) {
  // "C40000" becomes "#C40000". Empty text stays empty so that a field can be cleared, and a "#"
  // at any position leaves the text alone, which makes a second call change nothing.
  if (typed.empty() || typed.find('#') != std::string::npos) return typed;
  return "#" + typed;
}

std::vector<Fill> systemNavCssFills(const SystemNavCssInputs& in) {
  std::vector<Fill> f;
  f.push_back(userFill("主导航高度", in.height));
  // An empty font adds no fill, so the template's font word is left as it stands.
  if (!in.font.empty()) f.push_back(computedFill("字体选择", in.font));
  f.push_back(userFill("字体大小", in.fontSize));
  f.push_back(userFill("主导航字体颜色", in.textColour));
  f.push_back(userFill("分类间隔大小", in.spacing));
  addDivider(f, in.divider, "是否显示主分割线", "主分割线颜色", "主分割线样式");
  // The marker is the template's own duration: a time of "0.5" turns ".2s" into "0.5s". When the
  // transition is off, the whole declaration is removed instead.
  if (in.transition) f.push_back(userFill(".2s", in.transitionTime + "s"));
  else f.push_back(computedFill("transition:all .2s ease;", ""));
  f.push_back(userFill("主导航背景颜色", in.background));
  f.push_back(userFill("所有分类背景色", in.allBackground));
  f.push_back(userFill("所有分类滑过背景色", in.allHoverBackground));
  f.push_back(userFill("所有分类字体颜色", in.allText));
  f.push_back(userFill("所有分类滑过字体颜色", in.allHoverText));
  f.push_back(userFill("当前页背景颜色", in.currentBackground));
  f.push_back(userFill("当前页文字颜色", in.currentText));
  f.push_back(userFill("分类链接滑过背景颜色", in.hoverBackground));
  f.push_back(userFill("分类链接滑过字体颜色", in.hoverText));
  f.push_back(computedFill("是否显示所有分类弹出", in.showAllCategories ? "block" : "none"));
  addDivider(f, in.allDivider, "是否显示所有分类二级分割线", "所有二级分割线颜色", "所有二级分割线样式");
  // The words pair with the input arrays by index: background, hover background, text, hover text.
  // Changing the order on one side alone would put colours in the wrong rules.
  const char* const secondWords[] = {"所有分类弹出背景色", "弹出二级滑过背景颜色", "弹出二级文字颜色", "弹出二级滑过文字颜色"};
  const char* const thirdWords[] = {"弹出三级背景颜色", "弹出三级滑过背景颜色", "弹出三级文字颜色", "弹出三级滑过文字颜色"};
  for (int i = 0; i < 4; ++i) f.push_back(userFill(secondWords[i], in.second[i]));
  for (int i = 0; i < 4; ++i) f.push_back(userFill(thirdWords[i], in.third[i]));
  f.push_back(userFill("二级高度", in.subHeight));
  addDivider(f, in.subDivider, "是否显示主二级分割线", "主二级分割线颜色", "主二级分割线样式");
  const char* const subWords[] = {"主二级背景颜色", "主二级滑过背景颜色", "主二级文字颜色", "主二级滑过文字颜色"};
  for (int i = 0; i < 4; ++i) f.push_back(userFill(subWords[i], in.sub[i]));
  return f;
}

Outcome generateSystemNavCss(const SystemNavCssInputs& in, const TemplateSource& store) {
  // With the transition off, an empty string is checked in place of the time, so leftover text in
  // the disabled field cannot block generation. The two height fields have nearly the same name,
  // so each passes its own wording for the message.
  if (auto bad = firstFailure({number("高度编辑框", in.height, "主导航高度"), number("字体大小编辑框", in.fontSize),
                               number("分类间隔大小编辑框", in.spacing),
                               number("CSS3过渡时间编辑框", in.transition ? in.transitionTime : std::string()),
                               number("高度编辑框1", in.subHeight, "二级高度")}))
    return *bad;
  TemplateJob job;
  // The template is named both as a required file and as the file to fill; the two must stay the
  // same.
  job.requiredFiles = {kSystemNavCssFile};
  job.file = kSystemNavCssFile;
  job.missingMessage = "系统导航CSS数据缺失！";
  job.successMessage = "复制成功！";
  job.fills = systemNavCssFills(in);
  return runTemplateJob(store, job);
}

}  // namespace velmora
