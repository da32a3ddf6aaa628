/*
 * Builds the code of a full-width poster with a Flash animation on top. The chosen index selects
 * an entry of a fixed table, whose host key is resolved through the settings to a full address.
 * That address joins the poster, link and geometry values as template fills, and runTemplateJob
 * produces the text. For the carousel the finished text is then cut down to its link element.
 */
#include "tools/widgets/flash_pendant.h"

#include "core/markup_escape.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/shop_edition.h"
#include "core/text_util.h"

namespace velmora {

// An entry's position is the value carried in FlashPendantInputs::animation, so reordering the
// list changes what a stored index means. The list is built on the first call and the reference
// stays valid until the program ends.
const std::vector<FlashAnimation>& flashAnimations() {
  static const std::vector<FlashAnimation> list = {
      {"小雪花单选框1", "小雪花", "flash_static_host", "/tfscom/T1lmk2Fk8bXXXtxVjX.swf"},
      {"元宝单选框1", "元宝", "flash_static_host", "/tfscom/T1wXoBFh0eXXXtxVjX.swf"},
      {"花瓣单选框1", "花瓣①", "flash_static_host", "/tfscom/T1R13qFcxcXXXtxVjX.swf"},
      {"花瓣单选框2", "花瓣②", "flash_material_host",
       "/materials/original/2010-09-01/19-04/81ed97180243159b92aa75d550016d81a28a6916.swf"},
      {"绿叶单选框1", "绿叶", "flash_material_host",
       "/materials/original/2010-09-01/19-02/80ad40a2ea91c0a9ec9a3cc642c7d8e3a84335ea.swf"},
      {"烟花单选框1", "烟花①", "flash_static_host", "/tfscom/T1CRkMFh0hXXXtxVjX.swf"},
      {"烟花单选框2", "烟花②", "flash_material_host",
       "/materials/original/2009-06-29/e6dc61e0ebfe8dfa75ec2f8c4135c6e908982afc.swf"},
      {"烟花单选框3", "烟花③", "flash_material_host",
       "/materials/original/2009-01-08/1d3810ee0029a4fb3d2644483991e5a620009cff.swf"},
      {"雪霜单选框1", "雪霜", "flash_static_host", "/tfscom/T1svNgFBxdXXXtxVjX.swf"},
      {"荧火光单选框1", "荧火光", "flash_static_host", "/tfscom/T1elFJFBlEXXXtxVjX.swf"},
  };
  return list;
}

// The host is looked up on each call. The table's paths begin with a slash, so none is added
// between host and path.
std::string flashAddress(const FlashAnimation& animation) {
  const std::string host = settings().host(animation.hostKey);
  return host.empty() ? std::string() : "https://" + host + animation.path;
}

Outcome generateFlashPendant(const FlashPendantInputs& in, const TemplateSource& store) {
  if (auto bad = firstFailure({
          number("宽度编辑框", in.width),
          required("高度编辑框", in.height, "请输入高度"),
          number("高度编辑框", in.height),
          number("消除间距组合框", in.spacing),
          required("海报图片地址编辑框1", in.poster, "请输入图片地址"),
          required("宝贝链接地址编辑框1", in.link, "请输入链接地址"),
      }))
    return *bad;
  const auto& list = flashAnimations();
  // An index outside the list falls back to the first entry: with ten animations both -1 and 10
  // become 0, so at() does not throw.
  const FlashAnimation& animation = list.at(in.animation >= 0 && in.animation < int(list.size()) ? in.animation : 0);
  const std::string flash = flashAddress(animation);
  // An animation whose host is not configured would give an address with no host.
  if (flash.empty()) return Outcome::failed("该动画的文件地址未设置，请换一个动画！");

  TemplateJob job;
  job.requiredFiles = {"全屏FLASH海报.txt"};
  job.file = "全屏FLASH海报.txt";
  job.missingMessage = "全屏FLASH海报数据缺失！";
  job.successTitle = "复制成功！";
  job.successMessage = in.carouselOnly ? "将代码粘贴到自定义轮播功能吧！" : "将代码粘贴到自定义模块吧！";
  job.fills = fullWidthFills(in.width, in.height, in.spacing, shopEditionFromText(in.edition));
  job.fills.insert(job.fills.begin(), computedFill("透明遮罩", settings().address("effect_cover_picture")));
  // The cover fill is now at index 0 and the first two geometry fills at 1 and 2, so offset 3 puts
  // picture and link right behind them. This relies on fullWidthFills returning at least two
  // entries.
  job.fills.insert(job.fills.begin() + 3, {attributeFill("海报图片地址", in.poster), attributeFill("点击链接地址", in.link)});
  job.fills.push_back(computedFill("FLASH挂件", flash));

  Outcome out = runTemplateJob(store, job);
  if (!out.delivered() || !in.carouselOnly) return out;
  // The carousel takes the link element alone, without the positioning frame.
  const std::string inner = between(out.text, "<a", "</a>");
  // The opening and closing markers are not part of inner and are put back below. An empty result
  // means no usable link element was found, which is reported with the missing-template message.
  if (inner.empty()) return Outcome::failed(job.missingMessage);
  out.text = "<a" + inner + "</a>";
  return out;
}

}  // namespace velmora
