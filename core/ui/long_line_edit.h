#pragma once
#include <QPlainTextEdit>
#include <QString>
#include <vector>

namespace velmora {

// A read-only box for very long lines (thousands of SKUs joined by commas, a minified
// stylesheet). Laid out as one paragraph, such a line holds the GUI thread for seconds;
// shown as rows cut after one of the row-end characters (or anywhere, when none comes),
// only the rows in sight are ever laid out. longText() and a copied selection give the
// original text without the cuts; a short text is shown as it is.
class LongLineEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit LongLineEdit(QWidget* parent = nullptr);

  // Characters a row may end after; "," unless set.
  void setRowEnds(const QString& ends) { rowEnds_ = ends; }
  void setLongText(const QString& text);
  // The text as set (or as typed or set with setPlainText, which show it unchanged).
  const QString& longText() const { return text_; }
  // The place in longText() of a place in the shown text.
  int originalPosition(int shownPosition) const;

  static constexpr int kCutFrom = 4096;  // shorter texts are shown uncut
  static constexpr int kRowLength = 96;  // a row ends at the first row end past this many characters
  static constexpr int kBlockChars = 128 * 1024;  // shown per turn of the event loop

 protected:
  QMimeData* createMimeDataFromSelection() const override;

 private:
  void showFrom(QString shown, qsizetype from, quint64 fill);

  QString text_;
  QString rowEnds_ = QStringLiteral(",");
  std::vector<int> cuts_;  // shown positions of the line breaks added
  bool setting_ = false;
  quint64 fill_ = 0;  // which text the rows still to come belong to
};

}  // namespace velmora
