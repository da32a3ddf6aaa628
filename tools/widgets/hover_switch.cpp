#include "tools/widgets/hover_switch.h"

#include "core/numbers.h"
#include "core/shop_edition.h"

namespace velmora {

std::string hoverGroupCaption(int group, const std::string& height) {
  return std::string(group == 1 ? "第一组" : "第二组") + " 图片（320x" + height + ")";
}

Outcome generateHoverSwitch(const HoverSwitchInputs& in, const TemplateSource& store) {
  if (auto bad = firstFailure({required("高度编辑框", in.height, "请输入高度"), number("高度编辑框", in.height)}))
    return *bad;

  TemplateJob job;
  job.requiredFiles = {"鼠滑交互轮播.txt"};
  job.file = "鼠滑交互轮播.txt";
  job.missingMessage = "鼠滑交互轮播代码数据缺失！";
  job.successMessage = "生成并复制成功！按CTRL+V粘贴到店铺吧！";
  job.fills = {userFill("高度", in.height), userFill("顶边", in.topEdge),
               computedFill("自动播放", in.autoplay ? "true" : "false")};
  if (auto offset = editionOffset(in.width, shopEditionFromText(in.edition)))
    job.fills.push_back(computedFill("偏移值", *offset));
  for (int k = 1; k <= 6; ++k) job.fills.push_back(userFill("图片" + std::to_string(k), in.pictures[k - 1]));
  for (int k = 1; k <= 6; ++k) job.fills.push_back(userFill("链接" + std::to_string(k), in.links[k - 1]));
  return runTemplateJob(store, job);
}

}  // namespace velmora
