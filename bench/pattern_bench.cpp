// Throughput of the extractors' patterns on large one-line shop pages (1 MB and 5 MB).
// pattern_bench.js builds the same pages and runs the same patterns with node's RegExp:
//   ./pattern_bench                     (this program)
//   node bench/pattern_bench.js         (the comparison)
//   python3 bench/pattern_compare.py build-release/bench/pattern_bench   (both, side by side)
// Both print the match count of every pattern, so the two runs can be checked against
// each other before their times are compared. BM_Page runs a pattern as an extractor
// does on a fetched page (PatternMatcher::findAllIn on Page::text, no copy, no check);
// BM_FindAllCopy is the owning findAll, which copies the page first.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <benchmark/benchmark.h>
#include <pcre2.h>

#include <string>
#include <vector>

#include "core/pattern_matcher.h"
#include "core/utf8_text.h"

namespace {

// Keep in step with makePage() in pattern_bench.js.
std::string makePage(std::size_t targetBytes) {
  const char* colours[] = {"红色", "藏青色", "米白", "雾霾蓝", "Black", "卡其色"};
  std::string page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Velmora旗舰店</title></head><body>";
  page += "<script>var g_config = {site_instance_id=150420117, shopId=71955116};</script>";
  for (int k = 0; page.size() < targetBytes; ++k) {
    const std::string n = std::to_string(k);
    const std::string id = std::to_string(600000000000LL + k * 7919LL);
    const char* colour = colours[k % 6];
    page += "<div class=\"J_TModule\" data-widgetid=\"" + std::to_string(17000000 + k) + "\"  id=\"shop" +
            std::to_string(17000000 + k) + "\"  data-componentid=\"5003\"  data-spm='110.0.5003-" + n +
            "'  microscope-data='{\"moduleId\":\"5003\"}' data-title=\"宝贝推荐" + n + "\">";
    page += "<li data-sku=\"1627207:" + n + "\" data-value=\"1627207:" + n + "\" title=\"" + colour +
            "\"><a href=\"#\" style=\"background:url(//img.alicdn.com/imgextra/i1/1778234567/O1CN01Sku" + n +
            "aBcDeFgHiJkL_!!1778234567.jpg_40x40q90.jpg) center no-repeat;\"><i></i><span>" + colour +
            "</span></a></li>";
    page += "<a href=\"#\"><img src=\"//img.alicdn.com/imgextra/i2/1778234567/O1CN01Main" + n +
            "xQzWkLmNoPqR_!!1778234567.jpg_60x60q90.jpg\" /></a>";
    page += "<div class=\"item\"><a href=\"//detail.tmall.com/item.htm?id=" + id +
            "\" target=\"_blank\"><img class=\"lazyImg\" data-ks-lazyload=\"//img.alicdn.com/bao/uploaded/i3/O1CN01Rec" +
            n + "_!!0-item_pic.jpg\" alt=\"推荐\"></a><p class=\"title\">夏季新款 纯棉T恤 第" + n +
            "款</p><span class=\"price\">&yen;129.00</span></div>";
    page += "<p><img src=\"https://img.alicdn.com/imgextra/i4/1778234567/O1CN01Desc" + n +
            "Abcdefghijklm_!!1778234567.jpg\" style=\"max-width:750.0px;\"></p>";
    page += "<script>{\"auctionSku\":\"颜色分类:" + std::string(colour) + "\",\"buyCount\":0,\"displayUserNick\":\"t***" + n +
            "\",\"pics\":[\"//img.alicdn.com/bao/uploaded/i1/O1CN01Rev" + n +
            "_!!0-rate.jpg\"],\"rateContent\":\"质量很好，颜色正。" + n + "\",\"rateDate\":\"2023-05-01 10:20:30\",\"reply\":\"\"}</script>";
  }
  page += "</body></html>";
  return page;
}

// As a fetched page holds its text: checked once, when the page is made.
const velmora::Utf8Text& page(int megabytes = 5) {
  static const velmora::Utf8Text one(makePage(1024 * 1024));
  static const velmora::Utf8Text five(makePage(5 * 1024 * 1024));
  return megabytes == 1 ? one : five;
}

// Keep in step with PATTERNS in pattern_bench.js.
const std::vector<std::pair<const char*, const char*>> kPatterns = {
    {"sku", "data-sku=\"(.+?)\" data-value="},
    {"itemId", "id=(\\d{5,15})"},
    {"imageSrc", "src=\"(\\S+\\w{3})\""},
    {"colourImage", "background.url\\((.+?)\\).+?>.+?\\<span\\>(.+?)</span\\>"},
    {"mainImage", "<a href=.#.><img src=.(.+?90.[A-z]{3})"},
    {"imageSpace", "http.?://\\w{3,5}.alicdn.com/imgextra/\\w{2}/\\d{5,12}/(.{20,50})\\.[A-z]{3}"},
    {"module",
     "data-widgetid=\"(\\d+)\"  id=\"shop(\\d+)\"  data-componentid=\"(\\d+)\"  data-spm='(.+?)'  "
     "microscope-data='(.+?)' data-title=\"(.+?)\""},
    {"lazyImage", "lazyImg..data-ks-lazyload=.(.+?)..alt"},
    {"reviews",
     "auctionSku\\\":\\\"(.+?)\\\",[\\s|\\S]*?displayUserNick\\\":\\\"(.+?)\\\",[\\s|\\S]*?rateContent\\\":\\\"(.+?)"
     "\\\",[\\s|\\S]*?rateDate\\\":\\\"(.+?)\\\","},
    {"reviewPicture", "//img.+?-rate.{4}"},
    {"lazyMiss", "site_instance_id([\\s\\S]*?)no such end"},
};

template <bool Copy>
void runPattern(benchmark::State& state) {
  const auto& [name, pattern] = kPatterns[static_cast<std::size_t>(state.range(0))];
  const std::string_view subject = page(static_cast<int>(state.range(1)));
  state.SetLabel(name);
  int matches = 0;
  for (auto _ : state) {
    velmora::PatternMatcher m;  // a fresh matcher each run, as each extraction makes one
    const bool ok = Copy ? m.findAll(pattern, subject) : m.findAllIn(pattern, subject);
    if (!ok) state.SkipWithError("pattern failed");
    matches = m.matchCount();
    benchmark::DoNotOptimize(matches);
  }
  state.counters["matches"] = matches;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(subject.size()));
}

void BM_Page(benchmark::State& state) { runPattern<false>(state); }
void BM_FindAllCopy(benchmark::State& state) { runPattern<true>(state); }
BENCHMARK(BM_Page)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(kPatterns.size()) - 1, 1), {1, 5}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAllCopy)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(kPatterns.size()) - 1, 1), {5}})
    ->Unit(benchmark::kMillisecond);

// Reading every group of every match back out, as an extractor does.
void BM_ReadAllGroups(benchmark::State& state) {
  velmora::PatternMatcher m;
  m.findAll(kPatterns[8].second, page());
  for (auto _ : state) {
    std::size_t total = 0;
    for (int i = 1; i <= m.matchCount(); ++i)
      for (int j = 1; j <= m.subMatchCount(); ++j) total += m.subMatch(i, j).size();
    benchmark::DoNotOptimize(total);
  }
  state.counters["matches"] = m.matchCount();
}
BENCHMARK(BM_ReadAllGroups)->Unit(benchmark::kMillisecond);

void BM_Utf8Check(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(velmora::isValidUtf8(page()));
  state.counters["pageBytes"] = static_cast<double>(page().size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page().size()));
}
BENCHMARK(BM_Utf8Check)->Unit(benchmark::kMillisecond);

// Why the matcher checks UTF-8 once: a global run that lets PCRE2 check the subject on
// every call rescans the rest of the page per match. Raw PCRE2, 512 KB of the page, with
// and without PCRE2_NO_UTF_CHECK.
void BM_GlobalRunUtfCheck(benchmark::State& state) {
  const bool checkEveryCall = state.range(0) != 0;
  state.SetLabel(checkEveryCall ? "check on every call" : "checked once");
  const std::string subject = page().str().substr(0, 512 * 1024 - 64);
  std::string valid = subject;
  velmora::repairUtf8(valid);  // the cut may split a character
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>("id=(\\d{5,15})"), PCRE2_ZERO_TERMINATED,
                                   PCRE2_UTF | PCRE2_CASELESS | PCRE2_MULTILINE, &error, &offset, nullptr);
  pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
  pcre2_match_data* md = pcre2_match_data_create_from_pattern(code, nullptr);
  int matches = 0;
  for (auto _ : state) {
    matches = 0;
    std::size_t start = 0;
    const auto* s = reinterpret_cast<PCRE2_SPTR>(valid.data());
    while (pcre2_match(code, s, valid.size(), start, checkEveryCall ? 0 : PCRE2_NO_UTF_CHECK, md, nullptr) > 0) {
      const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
      ++matches;
      start = ov[1] > ov[0] ? ov[1] : ov[1] + 1;
    }
    benchmark::DoNotOptimize(matches);
  }
  state.counters["matches"] = matches;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(valid.size()));
  pcre2_match_data_free(md);
  pcre2_code_free(code);
}
BENCHMARK(BM_GlobalRunUtfCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
