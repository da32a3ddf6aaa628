#include "tools/widgets/wangwang_code.h"

#include "core/settings.h"
#include "core/text_util.h"

namespace velmora {
namespace {

std::optional<Outcome> checkAccount(const WangwangInputs& in) {
  return firstFailure({required("阿里旺旺账号编辑框1", in.account, "请输入阿里旺旺账号")});
}

std::vector<Fill> accountFills(const WangwangInputs& in) {
  return {
      computedFill("TAOBAOWWWHOST", settings().host("taobao_www_host")),
      computedFill("ONLINESTATUSHOST", settings().host("online_status_host")),
      // Every byte escaped: the account may be Chinese, and ":" separates a sub-account.
      computedFill("旺旺账号", percentEncode(in.account)),
  };
}

}  // namespace

Outcome generateWangwangCode(const WangwangInputs& in, const TemplateSource& store) {
  if (auto bad = checkAccount(in)) return *bad;
  TemplateJob job;
  job.formTemplate = "wangwang_code.html";
  job.missingMessage = "旺旺代码数据缺失！";
  job.successMessage = "生成旺旺代码并复制成功！";
  job.fills = accountFills(in);
  // The second icon style: the picture's "s=1" and, with it, the chat address's "status=1".
  if (in.styleTwo) job.fills.push_back(computedFill("s=1", "s=2"));
  return runTemplateJob(store, job);
}

Outcome generateWangwangLink(const WangwangInputs& in, const TemplateSource& store) {
  if (auto bad = checkAccount(in)) return *bad;
  TemplateJob job;
  job.formTemplate = "wangwang_code_link.html";
  job.missingMessage = "旺旺代码数据缺失！";
  job.successMessage = "提取旺旺链接成功！";
  job.fills = accountFills(in);
  return runTemplateJob(store, job);
}

}  // namespace velmora
