// The history database: entries, search, limits, the switch, and damaged files.
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "history/history.h"

using namespace velmora;

namespace {

// The keys are the edit box names under which an entry's inputs are later read back. Both values
// go through fromUtf8 because they arrive as narrow strings holding Chinese text.
QJsonObject fields(const char* width, const char* content) {
  return {{QStringLiteral("宽度编辑框"), QString::fromUtf8(width)},
          {QStringLiteral("全屏代码内容编辑框"), QString::fromUtf8(content)}};
}

// Keeps the order of the list, so one comparison checks both which entries came back and in what
// order.
QStringList outputs(const QList<HistoryEntry>& list) {
  QStringList out;
  for (const HistoryEntry& e : list) out << e.output;
  return out;
}

class HistoryTest : public ::testing::Test {
 protected:
  // Each test gets a fresh directory, since gtest builds a new fixture per test. As a fixture
  // member it also outlives the History objects local to the test bodies.
  QTemporaryDir dir_;
};

TEST_F(HistoryTest, KeepsEntriesNewestFirstWithEverythingRecorded) {
  History h(dir_.path());
  ASSERT_TRUE(h.isOpen());
  EXPECT_TRUE(h.notice().isEmpty());
  ASSERT_TRUE(h.add("工具甲", kHistoryWindow, fields("950", "<p>春季新品</p>"), "<div>一</div>"));
  ASSERT_TRUE(h.add("工具乙", kHistoryCli, fields("990", "<p>夏季清仓</p>"), "<div>二</div>"));
  const auto all = h.list();
  ASSERT_EQ(all.size(), 2);
  EXPECT_EQ(all[0].output, "<div>二</div>");
  EXPECT_EQ(all[0].tool, "工具乙");
  EXPECT_EQ(all[0].source, "cli");
  EXPECT_EQ(all[0].inputs.value("宽度编辑框").toString(), "990");
  // Two quick adds may carry the same time, so equality is allowed; the order itself is proved by
  // the outputs.
  EXPECT_LE(all[1].time, all[0].time);
  EXPECT_EQ(h.tools(), QStringList({"工具乙", "工具甲"}));
  EXPECT_EQ(outputs(h.list("工具甲")), QStringList{"<div>一</div>"});
}

TEST_F(HistoryTest, SearchesInputsAndOutputs) {
  History h(dir_.path());
  h.add("工具甲", kHistoryWindow, fields("950", "<p>春季新品上市</p>"), "<div>first</div>");
  // The quotes, percent sign and underscore here feed the cases about literal text. All three
  // widths contain a 0, so "0%" read as a wildcard would match all three rows instead of this one.
  h.add("工具甲", kHistoryWindow, fields("990", "<p>夏季清仓</p>"), "<div>second \"quoted\" 100%_x</div>");
  h.add("工具乙", kHistoryCli, fields("750", "plain"), "<div>third</div>");
  struct {
    const char* search;
    const char* tool;
    QStringList found;
  } cases[] = {
      {"春季新品", "", {"<div>first</div>"}},                      // words inside Chinese text (index)
      {"夏季", "", {"<div>second \"quoted\" 100%_x</div>"}},      // short words (no index)
      {"second 990", "", {"<div>second \"quoted\" 100%_x</div>"}},  // every word must occur
      {"\"quoted\"", "", {"<div>second \"quoted\" 100%_x</div>"}},  // quotes are text, not syntax
      {"100%_", "", {"<div>second \"quoted\" 100%_x</div>"}},      // LIKE wildcards are text
      {"0%", "", {"<div>second \"quoted\" 100%_x</div>"}},
      {"div", "工具乙", {"<div>third</div>"}},
      {"nothing-like-this", "", {}},
      {"AND OR NOT", "", {}},
  };
  // The "second 990" case takes one word from the output and the other from the width field, so
  // the words of a search may be spread over inputs and output.
  for (const auto& c : cases)
    EXPECT_EQ(outputs(h.list(QString::fromUtf8(c.tool), QString::fromUtf8(c.search))), c.found) << c.search;
}

TEST_F(HistoryTest, KeepsAtMostTheSetNumberAndCanBeSwitchedOff) {
  History h(dir_.path());
  EXPECT_EQ(h.settings().maxEntries, 5000);
  EXPECT_TRUE(h.settings().enabled);
  ASSERT_TRUE(h.setSettings({true, 3}));
  // Five adds under a maximum of 3 leave 5, 4 and 3: adding itself drops the oldest.
  for (int i = 1; i <= 5; ++i) h.add("工具", kHistoryCli, {}, QString::number(i));
  EXPECT_EQ(outputs(h.list()), QStringList({"5", "4", "3"}));
  // Lowering the maximum drops the oldest at once.
  ASSERT_TRUE(h.setSettings({true, 2}));
  EXPECT_EQ(outputs(h.list()), QStringList({"5", "4"}));
  ASSERT_TRUE(h.setSettings({false, 2}));
  // While the history is off, add still reports success but stores nothing, so callers need not
  // treat the switch as a failure.
  EXPECT_TRUE(h.add("工具", kHistoryCli, {}, "off"));
  EXPECT_EQ(h.count(), 2);
  // The settings are the user's: a second opening reads them.
  History again(dir_.path());
  EXPECT_FALSE(again.settings().enabled);
  EXPECT_EQ(again.settings().maxEntries, 2);
  ASSERT_TRUE(again.clear());
  EXPECT_EQ(again.count(), 0);
  EXPECT_TRUE(again.list("", "5").isEmpty());
}

// A damaged database is set aside whole and a new one started; nothing is lost silently.
TEST_F(HistoryTest, SetsADamagedDatabaseAsideAndStartsANewOne) {
  struct {
    const char* name;
    // Returns void because the ASSERT macros inside the lambdas leave the enclosing function with
    // a plain return.
    std::function<void(const QString& path)> damage;
  } cases[] = {
      {"not a database",
       [](const QString& path) {
         QFile f(path);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
         f.write(QByteArray(5000, 'x'));
       }},
      {"pages overwritten",
       [](const QString& path) {
         QFile f(path);
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         ASSERT_GT(f.size(), 8192);
         // The first 4096 bytes stay intact, so the file still starts with a valid header and the
         // damage lies further in.
         f.seek(4096);
         f.write(QByteArray(f.size() - 4096, '\xA5'));
       }},
      {"cut short",
       [](const QString& path) {
         QFile f(path);
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         // SQLite's file header takes the first 100 bytes, so only the header is left.
         f.resize(100);
       }},
  };
  for (const auto& c : cases) {
    QTemporaryDir dir;
    QString path;
    {
      // The inner scope closes the database before its files are touched. 200 outputs of 300
      // characters make at least 60,000 bytes, well over the 8192 that the overwriting case needs.
      History h(dir.path());
      for (int i = 0; i < 200; ++i) h.add("工具", kHistoryCli, fields("950", "<p>内容</p>"), QString(300, 'a'));
      path = h.databasePath();
    }
    // Everything written so far sits in the main file.
    QFile::remove(path + "-wal");
    // With a leftover log SQLite could restore pages from it, and the next opening would not meet
    // the damage made below.
    QFile::remove(path + "-shm");
    c.damage(path);
    History h(dir.path());
    EXPECT_TRUE(h.isOpen()) << c.name;
    EXPECT_TRUE(h.notice().contains("已损坏")) << c.name;
    const QStringList aside = QDir(dir.path()).entryList({"history.sqlite.damaged-*"});
    EXPECT_EQ(aside.size(), 1) << c.name;
    EXPECT_TRUE(h.notice().contains(aside.value(0))) << c.name;
    EXPECT_TRUE(h.add("工具", kHistoryCli, {}, "after")) << c.name;
    // Only the new entry is listed, so none of the 200 old ones came across.
    EXPECT_EQ(outputs(h.list()), QStringList{"after"}) << c.name;
  }
}

}  // namespace
