// The box for very long lines: shown in rows, filled a block of rows per turn of the event
// loop, and copied as the original text.
#include <QApplication>
#include <QClipboard>
#include <QTextCursor>
#include <QtTest>

#include "core/ui/long_line_edit.h"

using namespace velmora;

namespace {

QString joined(const QString& item, int count, QChar separator) {
  QString s;
  for (int i = 0; i < count; ++i) s += item.arg(i) + separator;
  return s;
}

// What a select-all copy gives, as a user would take it.
QString copiedAll(LongLineEdit& box) {
  box.selectAll();
  box.copy();
  return QGuiApplication::clipboard()->text();
}

}  // namespace

class LongLineEditTest : public QObject {
  Q_OBJECT

 private slots:
  // Rows end after the chosen characters, or anywhere on a run without them; the rows of
  // a text many blocks long all arrive, in order, and a copy gives the text as it was set.
  void rowsAndCopies() {
    struct Case {
      const char* name;
      QString rowEnds;
      QString text;
      QString rowsEndWith;  // each full row ends with one of these (empty: any)
    };
    const Case cases[] = {
        {"SKUs", ",", joined("1000%1", 60000, ','), ","},
        {"stylesheet", "};", joined(".m%1 .bd{width:990px;background:#fff}", 30000, ' '), "};"},
        {"no row end at all", ",", QString(300000, u'色'), ""},
        {"astral letters", ",", QString::fromUtf8("😀").repeated(150000), ""},
        {"short", ",", "1,2,3", ""},
    };
    for (const Case& c : cases) {
      LongLineEdit box;
      box.setRowEnds(c.rowEnds);
      box.setLongText(c.text);
      QCOMPARE(box.longText(), c.text);
      if (c.text.size() < LongLineEdit::kCutFrom) {  // shown as it is
        QCOMPARE(box.toPlainText(), c.text);
        QCOMPARE(copiedAll(box), c.text);
        continue;
      }
      // Every row arrives: the shown text less its breaks is the text.
      QTRY_COMPARE_WITH_TIMEOUT(QString(box.toPlainText()).remove(u'\n'), QString(c.text).remove(u'\n'), 10000);
      const QString shown = box.toPlainText();
      for (const QString& row : shown.split(u'\n')) {
        QVERIFY2(row.size() <= 4 * LongLineEdit::kRowLength + 1, c.name);
        QVERIFY2(!row.isEmpty() && !row.front().isLowSurrogate(), c.name);  // no letter is split
      }
      if (!c.rowsEndWith.isEmpty()) {
        const QStringList rows = shown.split(u'\n');
        for (int i = 0; i + 1 < rows.size(); ++i) QVERIFY2(c.rowsEndWith.contains(rows[i].back()), c.name);
      }
      QCOMPARE(copiedAll(box), c.text);
    }
  }

  // A fill under way gives way to the next text, or to a text put in another way.
  void aNewTextEndsTheFillUnderWay() {
    const QString first = joined("1%1", 80000, ',');
    const QString second = joined("2%1", 70000, ',');
    LongLineEdit box;
    box.setLongText(first);
    box.setLongText(second);
    QTRY_COMPARE_WITH_TIMEOUT(QString(box.toPlainText()).remove(u'\n'), second, 10000);
    QTest::qWait(50);
    QCOMPARE(QString(box.toPlainText()).remove(u'\n'), second);
    QCOMPARE(copiedAll(box), second);

    box.setLongText(first);
    box.clear();
    QTest::qWait(50);
    QCOMPARE(box.toPlainText(), QString());
    QCOMPARE(box.longText(), QString());
  }
};

QTEST_MAIN(LongLineEditTest)
#include "test_long_line_edit.moc"
