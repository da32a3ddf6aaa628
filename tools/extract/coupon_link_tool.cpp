/*
 * Extracts the coupons of a landing page into a list and copies a link when its row is clicked. A
 * press empties the list, checks the address and starts a job that fetches and parses the page;
 * the result callback fills the rows or shows why there are none. The extract button also serves
 * as the place for the copy confirmation, so the timer that resets its caption must not overlap
 * with a job.
 */
#include "tools/extract/coupon_link_tool.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>
#include <QTreeWidget>

#include "core/ui/network_job.h"
#include "core/ui/operations.h"
#include "tools/extract/coupon_link.h"
#include "tools/extract/ui_coupon_link_tool.h"

namespace velmora {

using namespace ui;

namespace {

// Keeps a failed fetch apart from a page without coupons: both have an empty vector but lead to
// different messages.
struct CouponRun {
  bool fetched = false;
  std::vector<Coupon> coupons;
};

const QString kCaption = QStringLiteral("提取链接");

}  // namespace

CouponLinkTool::CouponLinkTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::CouponLinkTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  ui_->超级列表框1->setColumnWidth(0, 80);
  ui_->超级列表框1->setColumnWidth(1, 110);
  // The copy confirmation shows on the button for a moment; the window stays responsive.
  captionTimer_ = new QTimer(this);
  captionTimer_->setSingleShot(true);
  captionTimer_->setInterval(500);
  connect(captionTimer_, &QTimer::timeout, this, [this] { ui_->提取按钮->setText(kCaption); });
  connect(ui_->提取按钮, &QPushButton::clicked, this, &CouponLinkTool::extract);
  results_ = ResultViews({ui_->超级列表框1});
  connect(ui_->超级列表框1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* row) { copyRow(row); });
  ui_->编辑框_网址->setFocus();
}

CouponLinkTool::~CouponLinkTool() = default;

void CouponLinkTool::extract() {
  results_.clear();
  const std::string typed = utf8(ui_->编辑框_网址->text());
  if (auto refused = checkCouponAddress(typed, settings())) return deliver(*refused);
  const CouponPage kind = couponPageOf(typed, settings());
  // A pending reset from an earlier copy would otherwise replace the busy caption.
  captionTimer_->stop();
  ui_->提取按钮->setText(kCaption);
  const bool mobile = ui_->选择框_转换无线->isChecked();
  // The address is dereferenced without a test of its own and relies on checkCouponAddress having
  // run first. Kind, mobile choice and settings are copied, so changing the window during the run
  // does not affect the links.
  fetchJob<CouponRun>(
      *this, ui_->提取按钮, QStringLiteral("正在提取..."),
      [url = *webAddress(typed), kind, mobile, s = settings()](const Extraction& extraction, JobContext&) {
        const Page page = extraction.page(url);
        return CouponRun{page.fetched, page.fetched ? couponsIn(kind, page.text, mobile, s) : std::vector<Coupon>{}};
      },
      [this](CouponRun run) {
        if (!run.fetched) return showMessage(QString::fromUtf8(kPageNotFetched));
        if (run.coupons.empty()) return showMessage(QString::fromUtf8(kNoCoupons));
        int i = 0;
        for (const Coupon& c : run.coupons) {
          ++i;
          // Creating the item with the list as parent appends it and gives the list ownership, so
          // the pointer need not be kept. The link goes into column 2, where copyRow reads it.
          new QTreeWidgetItem(ui_->超级列表框1, {qstr(couponRowTitle(i)), qstr(c.label), qstr(c.link)});
        }
      });
}

void CouponLinkTool::copyRow(QTreeWidgetItem* row) {
  if (!row) return;
  QGuiApplication::clipboard()->setText(row->text(2));
  // While a run is under way the button shows its busy caption instead.
  if (jobRunning()) return;
  ui_->提取按钮->setText(ui_->选择框_转换无线->isChecked() ? QStringLiteral("复制无线链接成功！") : QStringLiteral("复制成功！"));
  // A further click within the half second restarts it, so the confirmation stays until the last
  // copy has been shown.
  captionTimer_->start();
}

}  // namespace velmora
