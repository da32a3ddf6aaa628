// The clipboard recogniser runs each time the main window becomes active: on a 1 MB
// clipboard it must stay well under 10 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "core/clipboard_kinds.h"
#include "core/settings.h"

namespace {

// The static parses the settings on the first call, inside the first timed loop to run; later
// calls return the same object.
const velmora::Settings& hosts() {
  static const velmora::Settings s = velmora::Settings::fromIni(
      "[hosts]\nASSETDOMAIN=alicdn.com\nMSHOPHOST=shop.m.taobao.com\ntaobao_domain=taobao.com\n"
      "tmall_domain=tmall.com\ntmall_item_host=detail.tmall.com\ntaobao_item_host=item.taobao.com\n"
      "jd_item_host=item.jd.com\n");
  return s;
}

// Appends whole pieces until 1,048,576 bytes are reached, so no multi-byte character is cut: a
// 25-byte piece goes in 41,944 times, giving 1,048,600 bytes before the tail.
std::string megabyteOf(const std::string& piece, const std::string& tail = {}) {
  std::string text;
  while (text.size() < (1u << 20)) text += piece;
  return text + tail;
}

// The caller has built the text before the loop starts, so its construction is not timed.
void run(benchmark::State& state, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(velmora::recogniseClipboard(text, hosts()));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_PlainText(benchmark::State& state) { run(state, megabyteOf("今天的活动页面文案，没有链接也没有代码。 ")); }
BENCHMARK(BM_PlainText)->Unit(benchmark::kMillisecond);

void BM_CodeWithoutMap(benchmark::State& state) {
  run(state, megabyteOf("<div class=\"a\"><img src=\"https://img.alicdn.com/x.jpg\"><p>文案</p></div>\n"));
}
BENCHMARK(BM_CodeWithoutMap)->Unit(benchmark::kMillisecond);

// A scan from the front meets the map only after the full megabyte of filler.
void BM_HotspotAtTheEnd(benchmark::State& state) {
  run(state, megabyteOf("<div><span>x</span></div>", "<map><area shape=rect coords=0,0,1,1></map>"));
}
BENCHMARK(BM_HotspotAtTheEnd)->Unit(benchmark::kMillisecond);

// The input is one short address, so the time stays in the library's default nanoseconds.
void BM_ItemAddress(benchmark::State& state) { run(state, "https://detail.tmall.com/item.htm?spm=a1z10&id=6123456789"); }
BENCHMARK(BM_ItemAddress);

}  // namespace
