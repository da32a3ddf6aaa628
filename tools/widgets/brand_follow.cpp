/*
 * Turns a Tmall item link and a picture address into follow-button code, refusing bad input before
 * anything is fetched. makeBrandFollow runs the checks, has the brand id cut out of the item page,
 * and passes it to generateBrandFollow, which fills the template.
 */
#include "tools/widgets/brand_follow.h"

#include "core/markup_escape.h"
#include "core/settings.h"
#include "core/page_id.h"
#include "core/web_address.h"

namespace velmora {

std::optional<Outcome> checkBrandFollow(const BrandFollowInputs& in) {
  if (in.link.empty()) return Outcome::invalid("关注天猫店铺链接1", "请输入天猫店铺");
  const std::string itemHost = settings().host("tmall_item_host");
  // The empty test has to stay: find on an empty host returns 0, so without it every link would
  // pass.
  if (itemHost.empty() || in.link.find(itemHost) == std::string::npos) {
    Outcome o = Outcome::warning("关注天猫店铺链接1", "请输入正确天猫宝贝链接");
    o.clearControl = true;
    return o;
  }
  return std::nullopt;
}

Outcome generateBrandFollow(const BrandFollowInputs& in, const std::string& brandId, const TemplateSource& store) {
  if (auto bad = checkBrandFollow(in)) return *bad;
  if (brandId.empty())
    return Outcome::invalid("关注天猫店铺链接1", kIdNotFound, "提示！", /*clear=*/true, Icon::Information);
  TemplateJob job;
  job.formTemplate = "brand_follow.html";
  job.missingMessage = "天猫关注数据缺失！";
  job.successMessage = "快CTRL+V粘贴到店铺吧！";
  job.successTitle = "生成天猫关注并复制成功！";
  job.fills = {computedFill("TMALLBRANDHOST", settings().host("tmall_brand_host")), computedFill("品牌ID", brandId),
               attributeFill("关注按钮图片", in.image)};
  return runTemplateJob(store, job);
}

std::optional<Outcome> checkBrandFollowFetch(const BrandFollowInputs& in) {
  if (auto bad = checkBrandFollow(in)) return bad;
  return checkAddress("关注天猫店铺链接1", in.link, "请输入天猫店铺");
}

Outcome makeBrandFollow(const BrandFollowInputs& in, const Extraction& extraction, const TemplateSource& store) {
  if (auto bad = checkBrandFollowFetch(in)) return *bad;
  // Dereferencing webAddress relies on the address check above having passed; an empty id is left
  // for generateBrandFollow to report.
  const std::string brandId = idFromPage(extraction, *webAddress(in.link), kBrandIdLeft, kBrandIdRight);
  return generateBrandFollow(in, brandId, store);
}

}  // namespace velmora
