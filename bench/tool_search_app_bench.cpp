// One keystroke of the catalogue search (pinyin included) must stay well under 1 ms; the
// search field and the clipboard bar may add at most 5% to the main window's start-up;
// the first keystroke in a fresh program, from key press to the painted list, at most
// 16 ms (FirstKeystroke: it is the program's first only when it runs first, as it does
// by default, or alone).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>

#include "app/clipboard_bar.h"
#include "app/main_window.h"
#include "app/tool_search.h"

namespace {

// Tells when a widget has painted.
class PaintWatch : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return QObject::eventFilter(watched, event);
  }
};

void processFor(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// As a seller meets it: the main window shown and painted, a moment of idleness, then
// one key in the search field, timed until the result list has painted.
void BM_FirstKeystroke(benchmark::State& state) {
  for (auto _ : state) {
    velmora::MainWindow w;
    bool painted = false;
    QObject::connect(&w, &velmora::MainWindow::firstPainted, [&painted] { painted = true; });
    w.show();
    while (!painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
    processFor(state.range(0));
    auto* box = w.findChild<QLineEdit*>(QStringLiteral("搜索工具编辑框"));
    auto* list = w.findChild<QListWidget*>(QStringLiteral("搜索结果列表"));
    if (!box || !list) {
      state.SkipWithError("no search field");
      break;
    }
    box->setFocus();
    PaintWatch watch;
    list->viewport()->installEventFilter(&watch);
    const auto start = std::chrono::steady_clock::now();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
    QApplication::sendEvent(box, &press);
    while (!watch.painted) QApplication::processEvents(QEventLoop::AllEvents, 1);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    list->viewport()->removeEventFilter(&watch);
  }
  state.SetLabel("idle ms before the key: " + std::to_string(state.range(0)));
}
BENCHMARK(BM_FirstKeystroke)->Arg(500)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SearchKeystroke(benchmark::State& state) {
  const velmora::ToolSearchIndex& index = velmora::ToolSearchIndex::shared();  // built before timing
  const QString queries[] = {QStringLiteral("l"), QStringLiteral("lunbo"), QStringLiteral("lb"),
                             QStringLiteral("热点"), QStringLiteral("京东"), QStringLiteral("zzqqxx")};
  const QString& q = queries[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(index.search(q));
  state.SetLabel(q.toStdString());
}
BENCHMARK(BM_SearchKeystroke)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_BuildIndex(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(velmora::ToolSearchIndex());
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

// Start-up of the main window as the program builds it, search and clipboard bar included.
void BM_MainWindowStartUp(benchmark::State& state) {
  for (auto _ : state) {
    velmora::MainWindow w;
    benchmark::DoNotOptimize(&w);
  }
}
BENCHMARK(BM_MainWindowStartUp)->Unit(benchmark::kMillisecond);

// What the two features alone add to it; the ratio is
// MainWindowStartUp / (MainWindowStartUp - FeaturesAlone), at most 1.05.
void BM_FeaturesAlone(benchmark::State& state) {
  QWidget host;
  host.resize(737, 455);
  QMenu menu;
  menu.addAction(QStringLiteral("退出软件"));
  for (auto _ : state) {
    auto* search = new velmora::ToolSearchBox(&host, [](const QString&) {});
    auto* bar = new velmora::ClipboardBar(&host, &menu, [](const QString&) { return nullptr; });
    delete bar;
    delete search;
  }
}
BENCHMARK(BM_FeaturesAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
