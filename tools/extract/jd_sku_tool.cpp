#include "tools/extract/jd_sku_tool.h"

#include <QMimeData>
#include <QTextCursor>
#include <algorithm>

#include "core/extraction.h"
#include "core/settings.h"
#include "core/ui/job.h"
#include "core/ui/operations.h"
#include "tools/extract/jd_sku.h"
#include "tools/extract/ui_jd_sku_tool.h"

namespace velmora {

using namespace ui;

LongLineEdit::LongLineEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  // Text put in any other way is shown as it is.
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (setting_) return;
    text_ = toPlainText();
    cuts_.clear();
  });
}

void LongLineEdit::setLongText(const QString& text) {
  text_ = text;
  cuts_.clear();
  QString shown;
  if (text.size() >= kCutFrom) {
    shown.reserve(text.size() + text.size() / kRowLength + 1);
    int row = 0;
    for (int i = 0; i < text.size(); ++i) {
      const QChar c = text[i];
      shown += c;
      ++row;
      if (c == u'\n') {
        row = 0;
      } else if (i + 1 < text.size() && ((c == u',' && row >= kRowLength) || (row >= 4 * kRowLength && !c.isHighSurrogate()))) {
        cuts_.push_back(int(shown.size()));
        shown += u'\n';
        row = 0;
      }
    }
  }
  setting_ = true;
  setPlainText(cuts_.empty() ? text : shown);
  setting_ = false;
}

int LongLineEdit::originalPosition(int shownPosition) const {
  const auto before = std::lower_bound(cuts_.begin(), cuts_.end(), shownPosition) - cuts_.begin();
  return shownPosition - int(before);
}

QMimeData* LongLineEdit::createMimeDataFromSelection() const {
  const QTextCursor cursor = textCursor();
  const int from = originalPosition(cursor.selectionStart());
  const int to = originalPosition(cursor.selectionEnd());
  auto* data = new QMimeData;
  data->setText(text_.mid(from, to - from));
  return data;
}

JdSkuTool::JdSkuTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::JdSkuTool>()) {
  ui_->setupUi(this);
  ui_->京东宝贝地址编辑框->setText(qstr(settings().get("samples", "jd_item")));
  applyFieldConventions();
  connect(ui_->提取京东SKU按钮, &QPushButton::clicked, this, &JdSkuTool::extract);
}

JdSkuTool::~JdSkuTool() = default;

void JdSkuTool::extract() {
  const bool started = runNetworkJob<JdSkuResult>(
      ui_->提取京东SKU按钮, QStringLiteral("正在提取..."), "京东宝贝地址编辑框", utf8(ui_->京东宝贝地址编辑框->text()),
      "请输入京东宝贝地址",
      [](const Extraction& extraction, const std::string& url, JobContext&) { return extractJdSkus(extraction, url); },
      [this](JdSkuResult result) {
        const QString list = qstr(skuList(result.skus));
        ui_->京东SKU编辑框->setLongText(list);
        ui_->透明标签3->setText(qstr(skuCountText(result.skus.size())));
        // Nothing found is not a success: the clipboard keeps what it had.
        if (!result.fetched) showMessage(QString::fromUtf8(kPageNotFetched));
        else if (!result.skus.empty()) copyToClipboard(list, QStringLiteral("提取并复制成功！"));
      });
  if (started) ui_->京东SKU编辑框->clear();
}

}  // namespace velmora
