/*
 * Checks the typed size, spacing and content, picks a template by footer and edition, and runs the
 * template job with the full-width fills plus the user's HTML.
 */
#include "tools/layout/full_screen_code.h"

#include "core/numbers.h"
#include "core/shop_edition.h"
#include "core/template_store.h"

namespace velmora {

std::string fullScreenTemplateFile(const FullScreenCodeInputs& in) {
  if (in.footer) {
    switch (shopEditionFromText(in.edition)) {
      case ShopEdition::Professional: return "全屏代码tb.txt";
      case ShopEdition::Tmall: return "全屏代码tm.txt";
      default: break;  // the basic edition has no footer block
    }
  }
  // Reached without the footer, whatever the edition, and also for a footer whose edition is
  // neither professional nor Tmall.
  return "全屏代码.txt";
}

Outcome generateFullScreenCode(const FullScreenCodeInputs& in, const TemplateSource& store) {
  if (auto bad = firstFailure({
          required("宽度编辑框", in.width, "请输入宽度"),
          number("宽度编辑框", in.width),
          required("高度编辑框", in.height, "请输入高度"),
          number("高度编辑框", in.height),
          number("消除间距组合框", in.spacing),
          required("全屏代码内容编辑框", in.content, "请输入您的内容"),
          holdsCode("全屏代码内容编辑框", in.content),
      }))
    return *bad;

  TemplateJob job;
  job.requiredFiles = {"全屏代码.txt", "全屏代码tb.txt", "全屏代码tm.txt"};
  job.file = fullScreenTemplateFile(in);
  job.missingMessage = "全屏代码数据缺失！";
  job.successMessage = "生成代码并复制成功！快CTRL+V粘贴到店铺吧！";
  job.fills = fullWidthFills(in.width, in.height, in.spacing, shopEditionFromText(in.edition));
  // Makes the content the third fill; begin() + 2 is valid only while fullWidthFills returns at
  // least two fills.
  job.fills.insert(job.fills.begin() + 2, userFill("全屏内容", in.content));
  return runTemplateJob(store, job);
}

}  // namespace velmora
