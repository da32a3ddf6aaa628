/*
 * Generates one to four stacked full-width screens, each with its own size, background and
 * content. The clamped screen count decides which fields are checked, which template is used and
 * how many sets of fills are made. layeredFieldName is shared with the window, so failed checks
 * name the same controls the window looks up.
 */
#include "tools/layout/layered_background.h"

#include <algorithm>

#include "core/markup_escape.h"
#include "core/numbers.h"
#include "core/shop_edition.h"
#include "tools/layout/fixed_background.h"

namespace velmora {
namespace {

// Indexed by the 0-based screen number without a bounds check, so k must stay within 0 to 3.
const char* const kOrdinal[] = {"第一屏", "第二屏", "第三屏", "第四屏"};

}  // namespace

std::string layeredBackgroundTemplate(int screens) { return "layered_background_" + std::to_string(screens) + ".html"; }

// For k = 1 and "宽度" this gives "第二屏宽度编辑框".
std::string layeredFieldName(int k, const char* what) { return std::string(kOrdinal[k]) + what + "编辑框"; }

Outcome generateLayeredBackground(const LayeredBackgroundInputs& in) {
  // A count of 0 becomes 1 and 7 becomes 4, which keeps both kOrdinal and in.screen within their
  // four entries.
  const int n = std::clamp(in.screens, 1, 4);
  std::vector<FieldCheck> checks;
  for (int k = 0; k < n; ++k) {
    const LayeredScreen& s = in.screen[size_t(k)];
    const std::string ord = kOrdinal[k];
    checks.push_back(required(layeredFieldName(k, "宽度"), s.width, "请输入" + ord + "宽度"));
    checks.push_back(number(layeredFieldName(k, "宽度"), s.width, ord + "宽度"));
    checks.push_back(required(layeredFieldName(k, "高度"), s.height, "请输入" + ord + "高度"));
    checks.push_back(number(layeredFieldName(k, "高度"), s.height, ord + "高度"));
    checks.push_back(required(layeredFieldName(k, "背景"), s.background, "请输入" + ord + "背景"));
    checks.push_back(required(layeredFieldName(k, "内容"), s.content, "请输入" + ord + "内容"));
  }
  if (auto bad = firstFailure(checks)) return *bad;

  TemplateJob job;
  job.formTemplate = layeredBackgroundTemplate(n);
  job.missingMessage = "多层固定背景代码数据缺失！";
  job.successTitle = "生成并复制成功！";
  job.successMessage = "快复制到店铺看看效果吧！";
  for (int k = 0; k < n; ++k) {
    const LayeredScreen& s = in.screen[size_t(k)];
    // Two naming schemes meet here: for k = 0 the size and background fills end in the digit, as
    // in "宽度1", while the content fill is "第一屏内容".
    const std::string digit = std::to_string(k + 1);
    job.fills.push_back(attributeFill("宽度" + digit, s.width));
    job.fills.push_back(attributeFill("高度" + digit, s.height));
    job.fills.push_back(attributeFill("背景" + digit, s.background));
    job.fills.push_back(userFill(std::string(kOrdinal[k]) + "内容", s.content));
  }
  // Every block is centred by the first screen's width.
  if (auto offset = editionOffset(in.screen[0].width, shopEditionFromText(in.edition)))
    job.fills.push_back(computedFill("居中", *offset));
  job.fills.push_back(computedFill("联系方式", in.contactHandle));
  return runTemplateJob(job);
}

}  // namespace velmora
