// One keystroke of the catalogue search (pinyin included) must stay well under 1 ms; the
// search field and the clipboard bar may add at most 5% to the main window's start-up.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMenu>
#include <QWidget>

#include "app/clipboard_bar.h"
#include "app/main_window.h"
#include "app/tool_search.h"

namespace {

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
