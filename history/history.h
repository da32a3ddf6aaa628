#pragma once
// What the program and the command line made: tool, time, inputs, output and source,
// kept in a SQLite database in the user's data folder. Every write is one transaction;
// a database that cannot be read is set aside (renamed) and a new one started, with a
// notice for the user, never a crash. Searches run on an FTS5 index of inputs and output.
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

struct HistoryEntry {
  qint64 id = 0;
  QDateTime time;
  QString tool;    // the tool window's title
  QString source;  // "window" or "cli"
  QJsonObject inputs;  // the window's controls by objectName
  QString output;
};

// The user's choices for the history, kept beside the database.
struct HistorySettings {
  bool enabled = true;
  int maxEntries = 5000;
};

class History {
 public:
  // The database in `folder` (made when missing).
  explicit History(const QString& folder = defaultFolder());
  ~History();
  History(const History&) = delete;
  History& operator=(const History&) = delete;

  // <user data folder>/history, or $VELMORA_HISTORY_DIR when set.
  static QString defaultFolder();
  QString databasePath() const;

  HistorySettings settings() const;
  bool setSettings(const HistorySettings& s);

  // Adds one entry (nothing when the history is off) and drops the oldest beyond the
  // maximum. False when it could not be written.
  bool add(const QString& tool, const QString& source, const QJsonObject& inputs, const QString& output);
  // Newest first; an empty tool or search does not filter. `search` is matched as words
  // (each must occur, as a prefix of a word, in the inputs or the output).
  QList<HistoryEntry> list(const QString& tool = {}, const QString& search = {}, int limit = 200) const;
  QStringList tools() const;
  int count() const;
  bool clear();

  // Set when a damaged database was set aside at opening: what happened, for the user.
  QString notice() const { return notice_; }
  bool isOpen() const;
  // The database's last error at opening, for messages.
  QString error() const { return error_; }

 private:
  bool open();
  bool createSchema();
  void setAside();
  bool trim(int maxEntries);

  QString folder_;
  QString connection_;
  QString notice_;
  QString error_;
  bool fts_ = true;
};

// The "velmora-cli" and window sources.
inline constexpr const char* kHistoryWindow = "window";
inline constexpr const char* kHistoryCli = "cli";

}  // namespace velmora
