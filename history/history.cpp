/*
 * Keeps a log of tool runs in a SQLite file, with the on/off switch and size limit in a JSON file
 * beside it. The constructor runs open, which checks the file, builds the schema and, on failure,
 * calls setAside and tries once more. add reads the settings afresh, then inserts and prunes in
 * one transaction. list searches through the trigram index when createSchema could make one, and
 * with LIKE otherwise. Methods that touch the database look up the Qt connection by name on each
 * call, so the object holds that name and no handle.
 */
#include "history/history.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

namespace velmora {
namespace {

// Gives each History its own connection name. Qt keys connections by name, and adding one under a
// name in use would remove the other object's connection. Relaxed order is enough, as only
// uniqueness counts.
QAtomicInt g_connections;

constexpr const char* kFileName = "history.sqlite";
constexpr const char* kSettingsName = "settings.json";
// Words shorter than this cannot use the trigram index: they are matched with LIKE.
constexpr int kTrigram = 3;

QString likePattern(QString word) {
  // Backslashes must be doubled first, or those put before % and _ would be doubled as well. "50%"
  // becomes "%50\%%", where only the outer signs are wildcards; the ESCAPE clause in list's SQL
  // has to name the same character.
  word.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  word.replace(QLatin1Char('%'), QStringLiteral("\\%"));
  word.replace(QLatin1Char('_'), QStringLiteral("\\_"));
  return QLatin1Char('%') + word + QLatin1Char('%');
}

// A word as one FTS5 string: quotes doubled, so no word is read as query syntax.
QString ftsPhrase(QString word) {
  word.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + word + QLatin1Char('"');
}

}  // namespace

History::History(const QString& folder)
    : folder_(folder), connection_(QStringLiteral("velmora_history_%1").arg(g_connections.fetchAndAddRelaxed(1))) {
  open();
}

History::~History() {
  {
    // The inner scope destroys this handle before removeDatabase runs, since Qt requires that no
    // copy of a connection is alive when it is removed.
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (db.isValid()) db.close();
  }
  QSqlDatabase::removeDatabase(connection_);
}

QString History::defaultFolder() {
  const QString env = qEnvironmentVariable("VELMORA_HISTORY_DIR");
  if (!env.isEmpty()) return env;
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
  // One folder for the program and the command line, whatever each calls itself.
  return base + QStringLiteral("/velmora/history");
}

QString History::databasePath() const { return QDir(folder_).filePath(QString::fromLatin1(kFileName)); }

bool History::isOpen() const {
  // Passing false keeps the lookup from opening a closed connection, so asking has no side effect.
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  return db.isValid() && db.isOpen();
}

bool History::open() {
  if (!QDir().mkpath(folder_)) return false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    {
      // The name is already registered on the second attempt, or when add calls open again, and
      // the connection is then reused.
      QSqlDatabase db = QSqlDatabase::contains(connection_) ? QSqlDatabase::database(connection_, false)
                                                            : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
      if (!db.isValid()) return false;  // no SQLite driver: the history stays off
      db.setDatabaseName(databasePath());
      // Lets SQLite wait up to 3000 ms for a lock held by another connection, such as the command
      // line writing while the program runs, before it reports the database as busy.
      db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
      if (db.open()) {
        QSqlQuery check(db);
        // quick_check reads every page: a file that is no database, or a torn one,
        // fails here rather than in the middle of a later write.
        const bool healthy = check.exec(QStringLiteral("PRAGMA quick_check")) && check.next() &&
                             check.value(0).toString() == QLatin1String("ok");
        check.finish();  // no statement may be open while the journal mode changes
        if (healthy && createSchema()) return true;
        error_ = check.lastError().text();
      } else {
        error_ = db.lastError().text();
      }
      db.close();
    }
    // Runs after the first failure only, so one open renames at most one file; a second failure
    // leaves the history closed. The connection is closed above because some systems refuse to
    // rename an open file.
    if (attempt == 0) setAside();
  }
  return false;
}

void History::setAside() {
  const QString path = databasePath();
  if (!QFileInfo::exists(path)) return;
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside = path + QStringLiteral(".damaged-") + stamp;
  // Two files set aside within the same second share a stamp, so a counter starting at 2 is
  // appended until the name is free. An earlier copy is not overwritten.
  for (int n = 2; QFileInfo::exists(aside); ++n) aside = path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
  const bool moved = QFile::rename(path, aside);
  // These side files belong to the database just moved. Left in place, they would sit beside the
  // new file under the names SQLite looks for, and could be taken for its own journal.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) QFile::remove(path + QLatin1String(suffix));
  if (!moved) QFile::remove(path);
  notice_ = moved ? QStringLiteral("历史记录文件已损坏，已另存为“%1”，并新建了历史记录。").arg(QFileInfo(aside).fileName())
                  : QStringLiteral("历史记录文件已损坏，已删除并新建了历史记录。");
}

// The index table is declared with content='entries', so it holds no copy of the text and relies
// on the triggers to follow the table. The delete trigger hands back the old text because FTS5
// needs it to remove the right terms. Only inserts and deletes are covered: code that updates
// inputs or output in place would need a trigger of its own.
bool History::createSchema() {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery q(db);
  const char* statements[] = {
      "PRAGMA journal_mode=WAL",
      "CREATE TABLE IF NOT EXISTS entries(id INTEGER PRIMARY KEY AUTOINCREMENT, time INTEGER NOT NULL, "
      "tool TEXT NOT NULL, source TEXT NOT NULL, inputs TEXT NOT NULL, output TEXT NOT NULL)",
      "CREATE INDEX IF NOT EXISTS entries_tool ON entries(tool, id)",
  };
  // These statements are required, unlike the search index below, whose failure only clears fts_.
  // They can be repeated on an existing database, so every open runs them.
  for (const char* s : statements) {
    if (!q.exec(QString::fromLatin1(s))) {
      error_ = q.lastError().text();
      return false;
    }
  }
  // The trigram tokenizer finds words inside Chinese text, which has no blanks between words.
  fts_ = q.exec(QStringLiteral(
             "CREATE VIRTUAL TABLE IF NOT EXISTS entries_fts USING fts5(inputs, output, content='entries', "
             "content_rowid='id', tokenize='trigram')")) &&
         q.exec(QStringLiteral(
             "CREATE TRIGGER IF NOT EXISTS entries_ai AFTER INSERT ON entries BEGIN "
             "INSERT INTO entries_fts(rowid, inputs, output) VALUES (new.id, new.inputs, new.output); END")) &&
         q.exec(QStringLiteral(
             "CREATE TRIGGER IF NOT EXISTS entries_ad AFTER DELETE ON entries BEGIN "
             "INSERT INTO entries_fts(entries_fts, rowid, inputs, output) VALUES ('delete', old.id, old.inputs, "
             "old.output); END"));
  // Without FTS5 the search falls back to LIKE; nothing else changes.
  return true;
}

HistorySettings History::settings() const {
  HistorySettings s;
  QFile f(QDir(folder_).filePath(QString::fromLatin1(kSettingsName)));
  // A missing, unreadable or oversized file gives the defaults. So does broken JSON, because
  // fromJson then returns a null document whose object is empty.
  if (!f.open(QIODevice::ReadOnly) || f.size() > 64 * 1024) return s;
  const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
  if (o.value(QStringLiteral("enabled")).isBool()) s.enabled = o.value(QStringLiteral("enabled")).toBool();
  // toInt gives 0 for a missing or non-numeric value, so such values, zero and negatives all keep
  // the default.
  const int max = o.value(QStringLiteral("maxEntries")).toInt(0);
  if (max > 0) s.maxEntries = max;
  return s;
}

bool History::setSettings(const HistorySettings& s) {
  if (!QDir().mkpath(folder_)) return false;
  QJsonObject o;
  o.insert(QStringLiteral("enabled"), s.enabled);
  // Storing at least 1 keeps the file within what settings() accepts; a stored 0 would be read
  // back as the default maximum.
  o.insert(QStringLiteral("maxEntries"), qMax(1, s.maxEntries));
  QSaveFile f(QDir(folder_).filePath(QString::fromLatin1(kSettingsName)));
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(QJsonDocument(o).toJson(QJsonDocument::Indented));
  // QSaveFile writes to a temporary file and replaces the old one on commit, so a failed write
  // leaves the previous settings whole.
  if (!f.commit()) return false;
  // Applies a lowered maximum at once. The settings are already saved here, so false may also mean
  // that only the pruning failed, for instance because the database is closed.
  return trim(qMax(1, s.maxEntries));
}

bool History::add(const QString& tool, const QString& source, const QJsonObject& inputs, const QString& output) {
  const HistorySettings s = settings();
  if (!s.enabled) return true;
  if (!isOpen() && !open()) return false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (db.transaction()) {
      QSqlQuery q(db);
      q.prepare(QStringLiteral("INSERT INTO entries(time, tool, source, inputs, output) VALUES (?, ?, ?, ?, ?)"));
      q.addBindValue(QDateTime::currentMSecsSinceEpoch());
      q.addBindValue(tool);
      q.addBindValue(source);
      q.addBindValue(QString::fromUtf8(QJsonDocument(inputs).toJson(QJsonDocument::Compact)));
      q.addBindValue(output);
      if (q.exec()) {
        QSqlQuery drop(db);
        // The subquery finds the newest id beyond the maximum. With a maximum of 3 and ids 1 to 5,
        // skipping 5, 4 and 3 gives 2, so ids 1 and 2 go. With no more rows than the maximum it
        // yields NULL, the comparison is not true and nothing is deleted.
        drop.prepare(QStringLiteral("DELETE FROM entries WHERE id <= (SELECT id FROM entries ORDER BY id DESC "
                                    "LIMIT 1 OFFSET ?)"));
        drop.addBindValue(s.maxEntries);
        if (drop.exec() && db.commit()) return true;
      }
      db.rollback();
    }
    // A database damaged while the program ran: set it aside and write to a new one.
    const QSqlError error = db.lastError();
    const bool damaged = error.nativeErrorCode() == QLatin1String("11") || error.nativeErrorCode() == QLatin1String("26");
    if (attempt > 0 || !damaged)
      return false;
    db.close();
    setAside();
    if (!open()) return false;
  }
  return false;
}

// Runs the same delete as add, in a transaction of its own. maxEntries must be at least 1: with 0
// the subquery returns the newest id and the whole table would be emptied.
bool History::trim(int maxEntries) {
  if (!isOpen()) return false;
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  if (!db.transaction()) return false;
  QSqlQuery drop(db);
  drop.prepare(QStringLiteral("DELETE FROM entries WHERE id <= (SELECT id FROM entries ORDER BY id DESC LIMIT 1 OFFSET ?)"));
  drop.addBindValue(maxEntries);
  if (drop.exec() && db.commit()) return true;
  db.rollback();
  return false;
}

QList<HistoryEntry> History::list(const QString& tool, const QString& search, int limit) const {
  QList<HistoryEntry> out;
  if (!isOpen()) return out;
  // "WHERE 1" lets every filter be appended with AND. Values are bound by position, so each
  // addition to the SQL must add to binds in the same order.
  QString sql = QStringLiteral("SELECT id, time, tool, source, inputs, output FROM entries WHERE 1");
  QVariantList binds;
  if (!tool.isEmpty()) {
    sql += QStringLiteral(" AND tool = ?");
    binds << tool;
  }
  QStringList ftsWords;
  for (const QString& word : search.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
    // Long words are collected for a single MATCH and short ones each add a LIKE pair. With the
    // index, "sale 12 shop" gives LIKE for "12" and MATCH with "sale" AND "shop", so all three
    // words must occur, each in either column.
    if (fts_ && word.size() >= kTrigram) {
      ftsWords << ftsPhrase(word);
    } else {
      sql += QStringLiteral(" AND (inputs LIKE ? ESCAPE '\\' OR output LIKE ? ESCAPE '\\')");
      binds << likePattern(word) << likePattern(word);
    }
  }
  if (!ftsWords.isEmpty()) {
    sql += QStringLiteral(" AND id IN (SELECT rowid FROM entries_fts WHERE entries_fts MATCH ?)");
    binds << ftsWords.join(QStringLiteral(" AND "));
  }
  sql += QStringLiteral(" ORDER BY id DESC LIMIT ?");
  // SQLite takes a negative LIMIT as no limit at all; raising it to 0 makes such a call return
  // nothing.
  binds << qMax(0, limit);
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  q.prepare(sql);
  for (const QVariant& b : binds) q.addBindValue(b);
  // A failed query returns an empty list, which the caller cannot tell from a search without
  // matches.
  if (!q.exec()) return out;
  while (q.next()) {
    HistoryEntry e;
    e.id = q.value(0).toLongLong();
    e.time = QDateTime::fromMSecsSinceEpoch(q.value(1).toLongLong());
    e.tool = q.value(2).toString();
    e.source = q.value(3).toString();
    e.inputs = QJsonDocument::fromJson(q.value(4).toString().toUtf8()).object();
    e.output = q.value(5).toString();
    out << e;
  }
  return out;
}

QStringList History::tools() const {
  QStringList out;
  if (!isOpen()) return out;
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  // Grouping names each tool once, and the highest id in each group puts the most recently used
  // tool first.
  if (!q.exec(QStringLiteral("SELECT tool FROM entries GROUP BY tool ORDER BY MAX(id) DESC"))) return out;
  while (q.next()) out << q.value(0).toString();
  return out;
}

int History::count() const {
  if (!isOpen()) return 0;
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  // Gives 0 for a failed query as well as for an empty table.
  return q.exec(QStringLiteral("SELECT COUNT(*) FROM entries")) && q.next() ? q.value(0).toInt() : 0;
}

bool History::clear() {
  if (!isOpen()) return false;
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  if (!db.transaction()) return false;
  QSqlQuery q(db);
  // The delete trigger, where present, fires for each row and empties the index along with the
  // table. AUTOINCREMENT does not start again, so later entries still get higher ids than the
  // removed ones.
  if (q.exec(QStringLiteral("DELETE FROM entries")) && db.commit()) return true;
  db.rollback();
  return false;
}

}  // namespace velmora
