/*
 * Checks the four items and fills their values into the template for the chosen page width. Both
 * loops number the items 1 to 4, and that number ends the field names and the template's
 * placeholders, while the array index is one less.
 */
#include "tools/widgets/campaign_module.h"

#include "core/generation.h"
#include "core/markup_escape.h"

namespace velmora {

Outcome generateCampaignModule(const CampaignModuleInputs& in, const TemplateSource& store) {
  // Collected item by item, so the fields of item 1 are listed before those of item 2; the two
  // label words are not checked.
  std::vector<FieldCheck> checks;
  for (int k = 1; k <= 4; ++k) {
    const CampaignItem& item = in.items[k - 1];
    const std::string n = std::to_string(k);
    checks.push_back(required("市场价格编辑框" + n, item.marketPrice, "请输入宝贝" + n + "市场价"));
    checks.push_back(required("狂欢价格编辑框" + n, item.campaignPrice, "请输入宝贝" + n + "狂欢价"));
    checks.push_back(required("宝贝图片编辑框" + n, item.picture, "请输入宝贝" + n + "图片"));
    checks.push_back(required("宝贝地址编辑框" + n, item.link, "请输入宝贝" + n + "地址"));
    checks.push_back(required("宝贝标题编辑框" + n, item.title, "请输入宝贝" + n + "标题"));
  }
  if (auto bad = firstFailure(checks)) return *bad;

  TemplateJob job;
  job.formTemplate = in.wide ? "campaign_module_990.html" : "campaign_module_950.html";
  job.missingMessage = "活动模块数据缺失！";
  job.successMessage = "生成模板代码并复制成功！快CTRL+V到店铺看看效果吧！";
  for (int k = 1; k <= 4; ++k) {
    const CampaignItem& item = in.items[k - 1];
    const std::string n = std::to_string(k);
    // The digit keeps 市场价1 from being a part of 市场价格1, so the two placeholders stay distinct.
    job.fills.push_back(userFill("市场价" + n, item.marketLabel));
    job.fills.push_back(userFill("市场价格" + n, item.marketPrice));
    job.fills.push_back(userFill("狂欢价" + n, item.campaignLabel));
    job.fills.push_back(userFill("狂欢价格" + n, item.campaignPrice));
    job.fills.push_back(attributeFill("宝贝图片" + n, item.picture));
    job.fills.push_back(attributeFill("宝贝地址" + n, item.link));
    job.fills.push_back(userFill("宝贝标题" + n, item.title));
  }
  return runTemplateJob(store, job);
}

}  // namespace velmora
