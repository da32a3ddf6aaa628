/*
 * Checks the typed fields of a picture-and-hidden-code module and, once they pass, has
 * runTemplateJob put them into the HTML template. A failed check ends the call before the store is
 * used, so the caller gets either that field's failure or the outcome of the template job.
 */
#include "tools/widgets/favourite_coupon.h"

#include "core/markup_escape.h"
#include "core/numbers.h"
#include "core/random_names.h"

namespace velmora {

Outcome generateFavouriteCoupon(const FavouriteCouponInputs& in, const TemplateSource& store) {
  // The required check of a field stands before its number check, so an empty width is reported as
  // missing and not as a bad number.
  if (auto bad = firstFailure({
          required("模块宽度编辑框", in.width, "请输入宽度"),
          number("模块宽度编辑框", in.width),
          required("模块高度编辑框", in.height, "请输入高度"),
          number("模块高度编辑框", in.height),
          required("点击地址编辑框", in.link, "请输入点击链接地址"),
          required("图片地址编辑框", in.picture, "请输入点击图片地址"),
          required("被显示代码编辑框", in.shownCode, "请输入被显示的代码内容"),
      }))
    return *bad;

  TemplateJob job;
  job.formTemplate = "favourite_coupon.html";
  job.successMessage = "生成代码并复制成功！快CTRL+V粘贴到店铺吧！";
  job.fills = {
      attributeFill("宽度", in.width),
      attributeFill("高度", in.height),
      attributeFill("点击链接", in.link),
      attributeFill("点击图片", in.picture),
      userFill("要显示的代码", in.shownCode),
      // A fresh trigger class, so two such modules on one page open only their own code.
      computedFill("收藏弹出类", randomClassNames("velmora_tanchu_", 1).front()),
  };
  return runTemplateJob(store, job);
}

}  // namespace velmora
