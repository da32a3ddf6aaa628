#include "core/ui/long_line_edit.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>

namespace velmora {

LongLineEdit::LongLineEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  // Text put in any other way is shown as it is, and ends a fill still under way.
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (setting_) return;
    ++fill_;
    text_ = toPlainText();
    cuts_.clear();
  });
}

void LongLineEdit::setLongText(const QString& text) {
  ++fill_;
  text_ = text;
  cuts_.clear();
  if (text.size() < kCutFrom) {
    setting_ = true;
    setPlainText(text);
    setting_ = false;
    return;
  }
  QString shown;
  shown.reserve(text.size() + text.size() / kRowLength + 1);
  int row = 0;
  qsizetype copied = 0;
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    const QChar c = text[i];
    ++row;
    if (c == u'\n') {
      row = 0;
    } else if ((row >= kRowLength && rowEnds_.contains(c)) || (row >= 4 * kRowLength && !c.isHighSurrogate())) {
      shown.append(QStringView(text).mid(copied, i + 1 - copied));
      copied = i + 1;
      cuts_.push_back(int(shown.size()));
      shown += u'\n';
      row = 0;
    }
  }
  shown.append(QStringView(text).mid(copied));
  // Laying a few megabytes into the document at once holds the GUI thread for a tenth of
  // a second and more: the rows go in a block at a time, one block per turn of the event
  // loop. The first block is in at once, so what is in sight shows straight away.
  showFrom(std::move(shown), 0, fill_);
}

void LongLineEdit::showFrom(QString shown, qsizetype from, quint64 fill) {
  if (fill != fill_) return;  // a newer text, or one put in another way
  qsizetype end = shown.size();
  if (end - from > kBlockChars) {
    end = shown.indexOf(u'\n', from + kBlockChars);
    if (end < 0) end = shown.size();
  }
  setting_ = true;
  if (from == 0) {
    setPlainText(shown.left(end));
  } else {
    // A block is a run of whole rows: the row break before it becomes a new paragraph.
    QTextCursor atEnd(document());
    atEnd.movePosition(QTextCursor::End);
    atEnd.insertBlock();
    atEnd.insertText(QStringView(shown).mid(from, end - from).toString());
  }
  setting_ = false;
  if (end >= shown.size()) return;
  QTimer::singleShot(0, this, [this, shown = std::move(shown), end, fill]() mutable {
    showFrom(std::move(shown), end + 1, fill);
  });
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

}  // namespace velmora
