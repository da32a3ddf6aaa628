/*
 * Stores the user's switches and remembered forms as JSON objects, the switches together in one
 * file and each form in a file of its own. Reads go through readObject, which turns any failure
 * into an empty object, and writes go through writeObject, which replaces the file as a whole.
 * Nothing is cached, so each call works on what is on disk.
 */
#include "core/ui/user_settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

namespace velmora::ui {
namespace {

// Files larger than this are not ours: read as damaged.
constexpr qint64 kMaxFile = 4 * 1024 * 1024;

QJsonObject readObject(const QString& path) {
  QFile f(path);
  // A missing file has size 0, passes the first test and then fails to open, so it too reads as
  // empty.
  if (f.size() > kMaxFile || !f.open(QIODevice::ReadOnly)) return {};
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return {};
  return doc.object();
}

bool writeObject(const QString& path, const QJsonObject& object) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  // The result needs no check here: QSaveFile remembers a write error and commit() then returns
  // false, leaving the old file in place.
  f.write(QJsonDocument(object).toJson(QJsonDocument::Indented));
  return f.commit();
}

QString flagsFile() { return userSettingsFolder() + QStringLiteral("/choices.json"); }

QString formFile(const QString& tool) {
  // Titles hold brackets and slashes: the file is named by a digest of the title.
  const QByteArray digest = QCryptographicHash::hash(tool.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
  return userSettingsFolder() + QStringLiteral("/forms/") + QString::fromLatin1(digest) + QStringLiteral(".json");
}

}  // namespace

QString userSettingsFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/.config/velmora");
  return folder;
}

bool userFlag(const QString& key, bool fallback) {
  const QJsonValue v = readObject(flagsFile()).value(key);
  // A value of another type, such as the number 1, counts as missing and gives the fallback.
  return v.isBool() ? v.toBool() : fallback;
}

void setUserFlag(const QString& key, bool on) {
  // The whole file is read first because it is also written whole; otherwise the other switches
  // would be lost.
  QJsonObject flags = readObject(flagsFile());
  flags.insert(key, on);
  writeObject(flagsFile(), flags);
}

QJsonObject rememberedForm(const QString& tool) {
  const QJsonObject stored = readObject(formFile(tool));
  // The title is kept inside as well, so that two titles with one digest never mix.
  if (stored.value(QStringLiteral("tool")).toString() != tool) return {};
  return stored.value(QStringLiteral("fields")).toObject();
}

bool rememberForm(const QString& tool, const QJsonObject& form) {
  const QString path = formFile(tool);
  // Having no file to remove counts as success.
  if (form.isEmpty()) return !QFile::exists(path) || QFile::remove(path);
  QJsonObject stored;
  stored.insert(QStringLiteral("tool"), tool);
  stored.insert(QStringLiteral("fields"), form);
  return writeObject(path, stored);
}

}  // namespace velmora::ui
