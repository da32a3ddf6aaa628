/*
 * Connects the stylesheet form to the extractor: a click empties the old results and starts a
 * network job with the typed address, and the job's result fills the labels, the code box and the
 * clipboard. The first callback only fetches and computes; the second is the one that touches
 * widgets.
 */
#include "tools/extract/shop_css_tool.h"

#include "core/settings.h"
#include "core/ui/network_job.h"
#include "core/ui/operations.h"
#include "tools/extract/shop_css.h"
#include "tools/extract/ui_shop_css_tool.h"

namespace velmora {

using namespace ui;

ShopCssTool::ShopCssTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::ShopCssTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  // A minified stylesheet is one line: shown in rows cut after its rules and declarations.
  ui_->编辑框CSS代码->setRowEnds(QStringLiteral("};"));
  connect(ui_->获取店铺CSS按钮1, &QPushButton::clicked, this, &ShopCssTool::extract);
  results_ = ResultViews({ui_->编辑框CSS代码, ui_->旺铺版本标签, ui_->模板或权限标签, ui_->店铺设计标签});
  ui_->获取CSS店铺地址1->setFocus();
}

ShopCssTool::~ShopCssTool() = default;

void ShopCssTool::extract() {
  results_.clear();
  // The settings are captured by value, so the job works on its own copy and not on the window's.
  runNetworkJob<ShopStylesheetResult>(
      *this, ui_->获取店铺CSS按钮1, QStringLiteral("正在获取..."), "获取CSS店铺地址1", utf8(ui_->获取CSS店铺地址1->text()),
      "请输入店铺地址",
      [s = settings()](const Extraction& extraction, const std::string& url, JobContext&) {
        return extractShopStylesheet(extraction, url, s);
      },
      [this](ShopStylesheetResult result) {
        using Kind = ShopStylesheetResult::Kind;
        const Outcome outcome = shopCssOutcome(result);
        if (result.kind == Kind::NotFetched) {
          showMessage(qstr(outcome.message));
          ui_->获取CSS店铺地址1->setFocus();
          return;
        }
        // An earlier run that found stylesheet rights hid this label, so it has to be shown again
        // before the new design name is set.
        ui_->店铺设计标签->setVisible(true);
        ui_->店铺设计标签->setText(qstr(result.design));
        // Edition and design come from the shop page itself, so they are filled in even when the
        // stylesheet is missing or could not be fetched.
        ui_->旺铺版本标签->setText(qstr(result.edition));
        ui_->模板或权限标签->setText(QStringLiteral("店铺设计："));
        if (result.kind != Kind::Copied) {
          // Copying an empty text would read as success; say what went wrong instead.
          ui_->编辑框CSS代码->clear();
          showMessage(qstr(outcome.message));
          return;
        }
        // NotJudged takes neither branch and leaves the design name set above.
        if (result.permission == CssPermission::None) {
          ui_->店铺设计标签->setText(QStringLiteral("无"));
        } else if (result.permission == CssPermission::Granted) {
          ui_->模板或权限标签->setText(QStringLiteral("有CSS权限"));
          ui_->店铺设计标签->setVisible(false);
        }
        const QString css = qstr(result.css);
        ui_->编辑框CSS代码->setLongText(css);
        copyToClipboard(css, qstr(outcome.message));
      });
}

}  // namespace velmora
