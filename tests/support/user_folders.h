#pragma once
// A home folder of the test's own whose user folders (XDG user-dirs) say the desktop is
// "桌面" and the pictures "图片", neither made yet. The standard paths' test mode is off
// while it lives (the user's folders are read only outside it); everything is put back
// when it goes.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace velmora::test {

class ScopedUserFolders {
 public:
  ScopedUserFolders()
      : testMode_(QStandardPaths::isTestModeEnabled()),
        oldHome_(qgetenv("HOME")),
        oldConfig_(qgetenv("XDG_CONFIG_HOME")) {
    QStandardPaths::setTestModeEnabled(false);
    qputenv("HOME", home_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home_.path() + "/.config").toUtf8());
    QDir(home_.path()).mkpath(".config");
    QFile dirs(home_.path() + "/.config/user-dirs.dirs");
    ok_ = dirs.open(QIODevice::WriteOnly) &&
          dirs.write("XDG_DESKTOP_DIR=\"$HOME/桌面\"\nXDG_PICTURES_DIR=\"$HOME/图片\"\n") > 0;
  }
  ~ScopedUserFolders() {
    qputenv("HOME", oldHome_);
    if (oldConfig_.isNull()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", oldConfig_);
    QStandardPaths::setTestModeEnabled(testMode_);
  }
  ScopedUserFolders(const ScopedUserFolders&) = delete;
  ScopedUserFolders& operator=(const ScopedUserFolders&) = delete;

  bool ok() const { return ok_ && home_.isValid(); }
  QString home() const { return home_.path(); }
  // Makes a folder below the home ("桌面", "图片").
  bool make(const QString& name) const { return QDir(home_.path()).mkpath(name); }

 private:
  QTemporaryDir home_;
  bool testMode_;
  QByteArray oldHome_, oldConfig_;
  bool ok_ = false;
};

}  // namespace velmora::test
