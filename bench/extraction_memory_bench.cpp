// Peak memory of one extraction of a big page: the page fetched as an extractor fetches it
// (Extraction::page, the text only) and its SKU pattern run over it, against the same
// fetch keeping the bytes beside the text. The growth is the process's peak resident
// memory during the extraction (the peak is reset first) over what it held before.
// Target: growth <= the page's size + 8 MB on a 20 MB page.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>

#include <fstream>
#include <sstream>
#include <string>

#include "core/extraction.h"
#include "core/http_client.h"
#include "core/text_util.h"
#include "tests/support/server/fixture_server.h"

namespace {

long statusKiB(const char* field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  return 0;
}

// A JD-like item page in GBK: markup and script with some Chinese, SKUs here and there.
const std::string& bigPage(std::size_t megabytes) {
  static std::string page;
  if (page.size() != megabytes << 20) {
    page.clear();
    page.reserve(megabytes << 20);
    const std::string chinese = velmora::fromUtf8("颜色分类：雾霾蓝，尺码：XL，");
    for (int k = 0; page.size() < (megabytes << 20) - 512; ++k) {
      // A few hundred SKUs, as a real item has at most: the page is what is measured.
      if (k % 200 == 0)
        page += "<li data-sku=\"" + std::to_string(100000000000LL + k) + "\" data-value=\"" + std::to_string(k) + "\">";
      page += "<a href=\"#\"><img src=\"//img10.360buyimg.com/n9/s40x40_jfs/t1/" + std::to_string(k) + ".jpg\" alt=\"" +
              chinese + "\"/></a><script>var p" + std::to_string(k) + "={\"price\":\"129.00\",\"stock\":33};</script>\n";
    }
    page.resize(megabytes << 20, ' ');
  }
  return page;
}

velmora::test::FixtureServer& server() {
  static auto* s = [] {
    auto* srv = new velmora::test::FixtureServer;
    srv->on("/item", [](const httplib::Request& req, httplib::Response& res) {
      const std::string& body = bigPage(std::stoul(req.get_param_value("mb")));
      res.set_content_provider(body.size(), "text/html; charset=gbk",
                               [&body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 return sink.write(body.data() + offset, std::min<std::size_t>(length, 256 * 1024));
                               });
    });
    return srv;
  }();
  return *s;
}

void extraction(benchmark::State& state, velmora::BodyUse keep) {
  const std::size_t mb = static_cast<std::size_t>(state.range(0));
  bigPage(mb);
  const velmora::Extraction x(velmora::HttpClient(server().settingsFor({"item.jd.com"})), nullptr);
  const std::string url = "http://item.jd.com/item?mb=" + std::to_string(mb);
  double growth = 0;
  for (auto _ : state) {
    malloc_trim(0);  // memory freed by the last round is given back, not reused unseen
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const long before = statusKiB("VmRSS:");
    std::size_t skus = 0;
    {
      const velmora::Page page = x.page(url, keep);
      if (!page.fetched) state.SkipWithError("the page was not fetched");
      skus = velmora::findMatches("data-sku=\"(.*?)\" data-value=", page.text).size();
    }
    growth = std::max(growth, double(statusKiB("VmHWM:") - before) / 1024.0);
    benchmark::DoNotOptimize(skus);
  }
  state.counters["page_MiB"] = double(mb);
  state.counters["growth_MiB"] = growth;
  state.counters["over_page_MiB"] = growth - double(mb);
}

void BM_ExtractionTextOnly(benchmark::State& state) { extraction(state, velmora::BodyUse::Text); }
void BM_ExtractionTextAndBytes(benchmark::State& state) { extraction(state, velmora::BodyUse::Both); }
BENCHMARK(BM_ExtractionTextOnly)->Arg(1)->Arg(20)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractionTextAndBytes)->Arg(20)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
