/*
 * Checks the poster's fields and fills its template with the full-width layout values, the link,
 * the background and three picture layers.
 */
#include "tools/widgets/multi_layer_ease.h"

#include "core/markup_escape.h"
#include "core/numbers.h"
#include "core/shop_edition.h"

namespace velmora {

Outcome generateMultiLayerEase(const MultiLayerEaseInputs& in, const TemplateSource& store) {
  // A single layer is enough, whichever of the three it is, so the layers are tested together and
  // not as three required fields.
  const bool noLayer = in.layers[0].empty() && in.layers[1].empty() && in.layers[2].empty();
  if (auto bad = firstFailure({
          required("宽度编辑框", in.width, "请输入宽度"),
          number("宽度编辑框", in.width),
          required("高度编辑框", in.height, "请输入高度"),
          number("高度编辑框", in.height),
          number("消除间距组合框", in.spacing),
          required("点击链接编辑框", in.link, "请输入点击链接地址"),
          required("海报背景图片编辑框", in.background, "请输入海报背景图片"),
          failsWhen(noLayer, "图片层一编辑框", "至少输入一张图片层哦！"),
      }))
    return *bad;

  TemplateJob job;
  job.requiredFiles = {"鼠滑多层缓动.txt"};
  job.file = "鼠滑多层缓动.txt";
  job.missingMessage = "鼠滑多层缓动代码数据缺失！";
  job.successMessage = "生成并复制成功！";
  // This assignment replaces the whole list, so it has to come before the poster's own fills are
  // appended.
  job.fills = fullWidthFills(in.width, in.height, in.spacing, shopEditionFromText(in.edition));
  // All three layer fills are added even when a layer is empty; that one is filled with empty
  // text.
  job.fills.insert(job.fills.end(), {attributeFill("点击链接地址", in.link), attributeFill("海报背景图片", in.background),
                                     attributeFill("图片层1", in.layers[0]), attributeFill("图片层2", in.layers[1]),
                                     attributeFill("图片层3", in.layers[2])});
  return runTemplateJob(store, job);
}

}  // namespace velmora
