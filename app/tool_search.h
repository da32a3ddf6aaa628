#pragma once
// Finding a tool by what the seller types: tile name, title, a keyword of the catalogue
// row, or the pinyin (full or initials) of any of them. The program's index is built off
// the GUI thread once the main window has painted, so even the first keystroke only
// searches.
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QListWidget;

namespace velmora {

struct CatalogueEntry;

struct SearchHit {
  QString button;     // the launcher's objectName
  QString shortName;  // what the tile shows
  QString title;
  int rank;           // 0 exact tile name, 1 prefix, 2 word, 3 pinyin
};

class ToolSearchIndex {
 public:
  // Every enabled tool of the catalogue, once per launcher.
  ToolSearchIndex();
  explicit ToolSearchIndex(const std::vector<CatalogueEntry>& entries);

  // Matches, best first (rank, then catalogue order); at most `limit`.
  std::vector<SearchHit> search(const QString& query, int limit = 8) const;

  // The index of the program's catalogue: built on first call, or waited for when
  // buildSharedSoon() has it under way.
  static const ToolSearchIndex& shared();
  // Starts building the shared index on a worker thread (at most once).
  static void buildSharedSoon();
  // Pinyin of a text: full syllables run together, and their initials ("轮播" -> "lunbo", "lb").
  // Any thread may call it.
  static void pinyin(const QString& text, QString& full, QString& initials);

 private:
  struct Item {
    SearchHit hit;
    QString shortLower, titleLower;
    QStringList words;  // keywords, lower case
    QStringList fullPinyin, initials;
  };
  std::vector<Item> items_;
};

// The search field of the main window with its drop-down list: arrows move, Enter opens,
// Esc clears. `open` receives the launcher's objectName.
class ToolSearchBox : public QLineEdit {
  Q_OBJECT
 public:
  ToolSearchBox(QWidget* window, std::function<void(const QString&)> open);
  QListWidget* results() const { return list_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void refresh(const QString& text);
  void openCurrent();
  QListWidget* list_;
  std::function<void(const QString&)> open_;
};

}  // namespace velmora
