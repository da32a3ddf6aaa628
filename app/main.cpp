#include <QApplication>

#include "app/main_window.h"
#include "core/ui/job.h"
#include "core/ui/skin.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmora装修助手"));
  QApplication::setQuitOnLastWindowClosed(false);
  velmora::ui::applySkin(app);
  velmora::MainWindow window;
  QObject::connect(&window, &velmora::MainWindow::firstShown, &window, [&window] {
    window.selectCategory(QStringLiteral("代码生成按钮"));
  }, Qt::QueuedConnection);
  window.show();
  const int rc = app.exec();
  velmora::ui::waitForJobs();
  return rc;
}
