/*
 * Finds tools by Chinese text, keyword or pinyin and shows the matches in a list under a search
 * box. The index prepares lower-case text and pinyin for each offered catalogue row once, so a
 * keystroke costs string comparisons and no transliteration. buildSharedSoon() can start that work
 * on another thread; shared() waits for it or does it itself. In the box, a text change runs
 * refresh(), which fills the list, and a click or Enter runs openCurrent(), which passes the
 * chosen button name to the callback.
 */
#include "app/tool_search.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <future>
#include <memory>
#include <mutex>

#include "app/tool_catalogue.h"

namespace velmora {
namespace {

// Long enough for any title; a pasted essay is cut here rather than searched.
constexpr int kMaxQuery = 64;

// A grey disc with a white cross, drawn for the screen's pixel ratio.
QIcon clearIcon() {
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  // The pixmap is sized in physical pixels, 28 by 28 at ratio 2, while the drawing below keeps
  // using 14 by 14 logical units.
  QPixmap pixmap(QSize(14, 14) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xb4, 0xbb, 0xc7));
  p.drawEllipse(QRectF(1, 1, 12, 12));
  p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(4.8, 4.8), QPointF(9.2, 9.2));
  p.drawLine(QPointF(9.2, 4.8), QPointF(4.8, 9.2));
  p.end();
  return QIcon(pixmap);
}

// Expects lower-case input, which search() provides. A blank, a capital or a Chinese character
// gives false, and so does an empty string.
bool isAsciiWord(const QString& q) {
  for (QChar c : q)
    if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
      return false;
  return !q.isEmpty();
}

// One transliterator per thread: an ICU transliterator is not safe to share, and the
// index is built on a worker while the GUI thread may ask for pinyin too.
icu::Transliterator* transliterator() {
  // A failed creation is kept as null for this thread and not tried again; pinyin() then goes on
  // with the text unconverted.
  thread_local std::unique_ptr<icu::Transliterator> t = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> made(
        icu::Transliterator::createInstance("Han-Latin; Latin-ASCII", UTRANS_FORWARD, status));
    return U_SUCCESS(status) ? std::move(made) : nullptr;
  }();
  return t.get();
}

struct SharedIndex {
  std::once_flag started;
  std::shared_future<std::shared_ptr<const ToolSearchIndex>> ready;
};

SharedIndex& sharedIndex() {
  static SharedIndex s;
  return s;
}

// The first caller decides how the index is built, and later calls change nothing. With async a
// worker starts on it; with deferred it is built inside the first get(), on the thread that calls
// it.
void startSharedIndex(std::launch how) {
  SharedIndex& s = sharedIndex();
  std::call_once(s.started, [&s, how] {
    s.ready = std::async(how, [] { return std::shared_ptr<const ToolSearchIndex>(std::make_shared<ToolSearchIndex>()); })
                  .share();
  });
}

}  // namespace

// Produces the two spellings a user may type. "轮播" is spaced to "轮 播 ", becomes "lun bo", and
// gives full "lunbo" and initials "lb". Latin letters and digits are split up as well, so "CSS"
// yields "css" for both.
void ToolSearchIndex::pinyin(const QString& text, QString& full, QString& initials) {
  full.clear();
  initials.clear();
  // One blank between characters, so each Han character comes back as one syllable.
  QString spaced;
  for (QChar c : text) {
    if (c.isSpace()) continue;
    spaced += c;
    spaced += QLatin1Char(' ');
  }
  icu::UnicodeString u(reinterpret_cast<const char16_t*>(spaced.utf16()), int32_t(spaced.size()));
  if (icu::Transliterator* t = transliterator()) t->transliterate(u);
  const QString latin = QString::fromUtf16(u.getBuffer(), u.length()).toLower();
  for (const QString& syllable : latin.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    QString ascii;
    for (QChar c : syllable)
      if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) ascii += c;
    // Punctuation leaves nothing after filtering; skipping it also protects front(), which needs a
    // non-empty string.
    if (ascii.isEmpty()) continue;
    full += ascii;
    initials += ascii.front();
  }
}

ToolSearchIndex::ToolSearchIndex() : ToolSearchIndex(toolCatalogue()) {}

ToolSearchIndex::ToolSearchIndex(const std::vector<CatalogueEntry>& entries) {
  QStringList seen;
  for (const CatalogueEntry& e : entries) {
    const QString button = QString::fromUtf8(e.button);
    // Skips rows that cannot be opened, have no title, or repeat a button name already indexed.
    if (!e.factory || !*e.title || seen.contains(button)) continue;
    // The launcher opens the first row of its name: offer it only when that row is built.
    bool opens = true;
    for (const CatalogueEntry& first : entries)
      if (button == QString::fromUtf8(first.button)) {
        opens = first.factory != nullptr;
        break;
      }
    if (!opens) continue;
    seen.append(button);
    Item item;
    item.hit = {button, QString::fromUtf8(e.shortName), QString::fromUtf8(e.title), 0};
    item.shortLower = item.hit.shortName.toLower();
    item.titleLower = item.hit.title.toLower();
    item.words = QString::fromUtf8(e.keywords).toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList sources = item.words;
    // Two prepends leave the tile name at position 0, the title at 1 and keywords from 2 on.
    // search() turns these positions into its "where" value, so the order must hold.
    sources.prepend(item.hit.title);
    sources.prepend(item.hit.shortName);
    for (const QString& s : sources) {
      QString full, initials;
      pinyin(s, full, initials);
      item.fullPinyin.append(full);
      item.initials.append(initials);
    }
    items_.push_back(std::move(item));
  }
}

const ToolSearchIndex& ToolSearchIndex::shared() {
  // Built here, on this thread, unless a worker already has it under way.
  startSharedIndex(std::launch::deferred);
  // Blocks while a worker is still building. The static future keeps the index alive, so the
  // reference outlasts this call.
  return *sharedIndex().ready.get();
}

void ToolSearchIndex::buildSharedSoon() { startSharedIndex(std::launch::async); }

std::vector<SearchHit> ToolSearchIndex::search(const QString& query, int limit) const {
  const QString q = query.trimmed().left(kMaxQuery).toLower();
  std::vector<SearchHit> hits;
  std::vector<int> order;
  if (q.isEmpty()) return hits;
  // Lower rank is better: 0 is the whole tile name, 1 a prefix, 2 text found elsewhere, 3 pinyin.
  // Pinyin is tried last and for plain letters and digits alone. "css" finds "系统导航CSS" by its text
  // at rank 2, while "lb" finds "通用轮播" through the initials "tylb" at rank 3.
  const bool ascii = isAsciiWord(q);
  for (const Item& item : items_) {
    // Rank, then where it matched: the tile name before the title before a keyword.
    int rank = -1, where = 0;
    const auto inWords = [&](auto&& test) {
      return std::any_of(item.words.begin(), item.words.end(), test);
    };
    if (item.shortLower == q) rank = 0;
    else if (item.shortLower.startsWith(q)) rank = 1;
    else if (item.titleLower.startsWith(q)) rank = 1, where = 1;
    else if (item.shortLower.contains(q)) rank = 2;
    else if (item.titleLower.contains(q)) rank = 2, where = 1;
    else if (inWords([&](const QString& w) { return w.contains(q); })) rank = 2, where = 2;
    else if (ascii) {
      // Pinyin sources are the tile name, the title, then the keywords.
      for (qsizetype i = 0; i < item.fullPinyin.size() && rank < 0; ++i)
        if (item.fullPinyin[i].contains(q) || item.initials[i].contains(q)) rank = 3, where = int(std::min<qsizetype>(i, 2));
    }
    if (rank < 0) continue;
    SearchHit hit = item.hit;
    hit.rank = rank;
    hits.push_back(std::move(hit));
    order.push_back(where);
  }
  // Stable order by (rank, where); catalogue order breaks ties.
  std::vector<std::size_t> index(hits.size());
  // Positions are sorted instead of the hits because order is a parallel vector that must stay
  // aligned with hits. The hits are moved out after sorting, since the comparison still reads
  // them.
  for (std::size_t i = 0; i < index.size(); ++i) index[i] = i;
  std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) {
    return std::pair(hits[a].rank, order[a]) < std::pair(hits[b].rank, order[b]);
  });
  std::vector<SearchHit> sorted;
  for (std::size_t i : index) sorted.push_back(std::move(hits[i]));
  hits = std::move(sorted);
  // Cutting comes after sorting, so the best matches survive, not merely the first in the table.
  if (int(hits.size()) > limit) hits.resize(std::size_t(limit));
  return hits;
}

ToolSearchBox::ToolSearchBox(QWidget* window, std::function<void(const QString&)> open)
    : QLineEdit(window), list_(new QListWidget(window)), open_(std::move(open)) {
  setObjectName(QStringLiteral("搜索工具编辑框"));
  setPlaceholderText(QStringLiteral("搜索工具（Ctrl+F）"));
  // The toolkit's own clear button looks its icon up in the desktop's icon themes, a
  // disk search that took as long as building the rest of the main window.
  auto* clearText = addAction(clearIcon(), QLineEdit::TrailingPosition);
  clearText->setObjectName(QStringLiteral("清空搜索"));
  clearText->setToolTip(QStringLiteral("清空"));
  clearText->setVisible(false);
  connect(clearText, &QAction::triggered, this, &QLineEdit::clear);
  connect(this, &QLineEdit::textChanged, clearText, [clearText](const QString& t) { clearText->setVisible(!t.isEmpty()); });
  setGeometry(494, 7, 170, 22);
  setMaxLength(200);
  setStyleSheet(QStringLiteral(
      "QLineEdit{border:1px solid #d0d5de;border-radius:10px;padding:0 8px;background:#f4f6f9;color:#333;}"
      "QLineEdit:focus{border-color:#e84a3c;background:white;}"));
  list_->setObjectName(QStringLiteral("搜索结果列表"));
  // Focus stays in the edit field while the list is open, so typing and the arrow keys keep
  // working.
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setTextElideMode(Qt::ElideRight);
  list_->setStyleSheet(QStringLiteral(
      "QListWidget{border:1px solid #d0d5de;background:white;outline:0;}"
      "QListWidget::item{padding:3px 6px;}QListWidget::item:selected{background:#e84a3c;color:white;}"));
  list_->hide();
  connect(this, &QLineEdit::textChanged, this, &ToolSearchBox::refresh);
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    list_->setCurrentItem(item);
    openCurrent();
  });
  for (const QKeySequence& keys : {QKeySequence(QStringLiteral("Ctrl+F")), QKeySequence(QStringLiteral("Ctrl+K"))}) {
    auto* shortcut = new QShortcut(keys, window);
    connect(shortcut, &QShortcut::activated, this, [this] {
      setFocus(Qt::ShortcutFocusReason);
      selectAll();
    });
  }
}

void ToolSearchBox::refresh(const QString& text) {
  list_->clear();
  const std::vector<SearchHit> hits = ToolSearchIndex::shared().search(text);
  if (text.trimmed().isEmpty()) {
    list_->hide();
    return;
  }
  if (hits.empty()) {
    auto* none = new QListWidgetItem(QStringLiteral("没有找到相关工具"));
    // The message row can be neither selected nor clicked, and it carries no button name, so
    // openCurrent() ignores it.
    none->setFlags(Qt::NoItemFlags);
    list_->addItem(none);
  }
  for (const SearchHit& h : hits) {
    auto* item = new QListWidgetItem(h.shortName + QStringLiteral("  —  ") + h.title);
    item->setData(Qt::UserRole, h.button);
    item->setToolTip(h.title);
    list_->addItem(item);
  }
  if (!hits.empty()) list_->setCurrentRow(0);
  const int rows = std::max(1, int(hits.size()));
  const int rowHeight = std::max(20, list_->sizeHintForRow(0));
  const int width = 420;
  // Lines up the right edges of list and box, then keeps the list inside the window. At x 494 and
  // width 170 the left edge would be 494 + 170 - 420 = 244, moved left in a narrow window but not
  // below 131.
  const int left = std::min(x() + this->width() - width, parentWidget()->width() - width - 4);
  list_->setGeometry(std::max(131, left), y() + height() + 4, width, rows * rowHeight + 4);
  list_->show();
  list_->raise();
}

void ToolSearchBox::openCurrent() {
  QListWidgetItem* item = list_->currentItem();
  if (!item) return;
  // The name is copied first because clear() triggers refresh(), which empties the list and
  // deletes this item.
  const QString button = item->data(Qt::UserRole).toString();
  if (button.isEmpty()) return;
  clear();
  list_->hide();
  if (open_) open_(button);
}

void ToolSearchBox::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up: {
      const int n = list_->count();
      if (n == 0 || !list_->isVisible()) break;
      const int step = event->key() == Qt::Key_Down ? 1 : -1;
      // Adding n before the remainder wraps upwards too: with 5 rows, Up from row 0 gives (0 - 1 +
      // 5) % 5 = 4.
      list_->setCurrentRow((list_->currentRow() + step + n) % n);
      return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      openCurrent();
      return;
    case Qt::Key_Escape:
      clear();
      list_->hide();
      return;
  }
  QLineEdit::keyPressEvent(event);
}

void ToolSearchBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // A click in the list arrives after the focus left: hide a moment later.
  QTimer::singleShot(150, this, [this] {
    // Focus is checked again after the delay, so a user who has come back to the box keeps the
    // list.
    if (!hasFocus()) list_->hide();
  });
}

}  // namespace velmora
