#include "tools/layout/fixed_background.h"

namespace velmora {
namespace {

// Form-held jobs never look at files.
class NoFiles : public TemplateSource {
 public:
  bool exists(std::string_view) const override { return false; }
  std::optional<std::string> load(std::string_view) const override { return std::nullopt; }
};

}  // namespace

Outcome runFormHeldJob(const TemplateJob& job) { return runTemplateJob(NoFiles{}, job); }

Outcome generateFixedBackground(const std::string& address) {
  if (auto bad = firstFailure({required("固定背景图片编辑框1", address, "请输入背景图片地址")})) return *bad;
  TemplateJob job;
  job.formTemplate = "固定背景";
  job.missingMessage = "固定背景代码数据缺失！";
  job.successMessage = kBackgroundRuleCopied;
  job.fills = {userFill("固定背景图片", address)};
  return runFormHeldJob(job);
}

}  // namespace velmora
