#include "tools/extract/mobile_link_tool.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>

#include "core/ui/network_job.h"
#include "tools/extract/mobile_conversion.h"
#include "tools/extract/ui_mobile_link_tool.h"

namespace velmora {

using namespace ui;

namespace {

// Releasing the mouse in the address box pastes the clipboard's text over it: sellers copy
// an address in the browser and click here.
class PasteOnRelease : public QObject {
 public:
  explicit PasteOnRelease(QLineEdit* field) : QObject(field), field_(field) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
      field_->setText(QGuiApplication::clipboard()->text());
    return false;
  }

 private:
  QLineEdit* field_;
};

}  // namespace

MobileLinkTool::MobileLinkTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::MobileLinkTool>()) {
  ui_->setupUi(this);
  ui_->PC地址编辑框1->installEventFilter(new PasteOnRelease(ui_->PC地址编辑框1));
  connect(ui_->点击转换按钮1, &QPushButton::clicked, this, &MobileLinkTool::convert);
  ui_->PC地址编辑框1->setFocus();
}

MobileLinkTool::~MobileLinkTool() = default;

void MobileLinkTool::convert() {
  const std::string typed = utf8(ui_->PC地址编辑框1->text());
  if (typed.empty()) return deliver(Outcome::invalid("PC地址编辑框1", "请输入链接"));
  if (!mobileConversionFetches(typed, mobileLinkOrder(), settings()))
    return finish(typed, convertToMobile(typed, mobileLinkOrder(), settings(), {}));
  fetchJob<MobileConversion>(
      *this, ui_->点击转换按钮1, QStringLiteral("正在转换..."),
      [typed, s = settings()](const Extraction& extraction, JobContext&) {
        return convertToMobile(typed, mobileLinkOrder(), s, pageFetch(extraction));
      },
      [this, typed](MobileConversion c) { finish(typed, c); });
}

void MobileLinkTool::finish(const std::string&, const MobileConversion& c) {
  if (!c.writeBack.empty()) ui_->PC地址编辑框1->setText(qstr(c.writeBack));
  deliver(c.outcome);
}

}  // namespace velmora
