/*
 * Builds the page-background rule from one picture address: a missing address returns the failed
 * check, otherwise the address fills a form-held template.
 */
#include "tools/layout/fixed_background.h"

namespace velmora {
Outcome generateFixedBackground(const std::string& address) {
  if (auto bad = firstFailure({required("固定背景图片编辑框1", address, "请输入背景图片地址")})) return *bad;
  TemplateJob job;
  job.formTemplate = "fixed_background.html";
  job.missingMessage = "固定背景代码数据缺失！";
  job.successMessage = kBackgroundRuleCopied;
  job.fills = {userFill("固定背景图片", address)};
  return runTemplateJob(job);
}

}  // namespace velmora
