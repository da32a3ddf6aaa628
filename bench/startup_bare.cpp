// The reference for bench/startup_probe.py: a bare Qt window of the main window's size,
// printing the wall clock at its first paint and quitting, as the program does with
// VELMORA_STARTUP_PROBE set. With --chinese it also draws one line of Chinese text in the
// program's font (the application's default, at the main window's 11 pixels), so the
// comparison can count the font lookup a Chinese window cannot avoid.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

class BareWindow : public QWidget {
 public:
  explicit BareWindow(bool chinese) : chinese_(chinese) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QWidget::paintEvent(event);
    if (chinese_) {
      QPainter p(this);
      QFont f = font();
      f.setPixelSize(11);
      p.setFont(f);
      p.drawText(QRect(140, 415, 300, 40), Qt::AlignVCenter | Qt::AlignLeft,
                 QStringLiteral("天猫 · 淘宝 · 京东 店铺装修好帮手"));
    }
    if (done_) return;
    done_ = true;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("first-paint %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  }

 private:
  bool chinese_ = false;
  bool done_ = false;
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BareWindow w(argc > 1 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--chinese"));
  w.resize(737, 455);
  w.show();
  return app.exec();
}
