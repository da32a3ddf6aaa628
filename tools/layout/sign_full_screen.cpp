/*
 * Checks that a header picture address was given and fills it into a form template; a missing
 * address returns the failed check before any template is used.
 */
#include "tools/layout/sign_full_screen.h"

#include "tools/layout/fixed_background.h"

namespace velmora {

Outcome generateSignFullScreen(const std::string& address) {
  if (auto bad = firstFailure({required("页头背景图片编辑框1", address, "请输入页头图片地址")})) return *bad;
  TemplateJob job;
  job.formTemplate = "sign_full_screen.html";
  job.missingMessage = "店招全屏代码数据缺失！";
  job.successMessage = kBackgroundRuleCopied;
  job.fills = {userFill("页头背景图片", address)};
  return runTemplateJob(job);
}

}  // namespace velmora
