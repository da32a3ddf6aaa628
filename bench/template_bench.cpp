// Decoding speed of the protected template files: hex text to bytes, the whole decrypt
// step (hex plus the stream cipher), and a whole TemplateStore::load from disk (read,
// decrypt, check, unmask, GBK to UTF-8), in MB of file text per second, beside a memcpy
// of the same bytes as the memory-speed reference. Compare the bytes_per_second columns:
//   ./template_bench --benchmark_filter='Memcpy|HexToBytes|Load'
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/template_store.h"
#include "core/text_util.h"

namespace {

const std::string kKey = "Vm7#kQ2!pL9@xR4$z";

// A template of about `bytes` bytes of GBK text, written as the build writes them.
std::string templateFile(std::size_t bytes, bool commas) {
  std::string text;
  const std::string gbk = velmora::fromUtf8("<div class=\"velmora_全屏\" style=\"width:宽度px;height:高度px;\">内容</div>\r\n");
  while (text.size() < bytes) text += gbk;
  return velmora::encryptTemplate(text, kKey, 0x5A, commas);
}

void BM_HexToBytes(benchmark::State& state) {
  const std::string hex = templateFile(static_cast<std::size_t>(state.range(0)), false);
  for (auto _ : state) benchmark::DoNotOptimize(velmora::hexToBytes(hex));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(hex.size()));
}
BENCHMARK(BM_HexToBytes)->Arg(64 << 10)->Arg(1 << 20);

void BM_StreamDecrypt(benchmark::State& state) {
  const std::string hex = templateFile(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
  state.SetLabel(state.range(1) ? "with commas" : "plain hex");
  for (auto _ : state) benchmark::DoNotOptimize(velmora::streamDecrypt(hex, kKey));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(hex.size()));
}
BENCHMARK(BM_StreamDecrypt)->Args({64 << 10, 0})->Args({1 << 20, 0})->Args({1 << 20, 1});

// The reference: copying the same number of bytes.
void BM_Memcpy(benchmark::State& state) {
  const std::string hex = templateFile(static_cast<std::size_t>(state.range(0)), false);
  std::string out(hex.size(), '\0');
  for (auto _ : state) {
    std::memcpy(out.data(), hex.data(), hex.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(hex.size()));
}
BENCHMARK(BM_Memcpy)->Arg(64 << 10)->Arg(1 << 20);

// A whole template load as the tools do it, from a file (in the page cache) to UTF-8.
void BM_TemplateLoad(benchmark::State& state) {
  const std::string hex = templateFile(static_cast<std::size_t>(state.range(0)), false);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("velmora_template_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "bench.txt", std::ios::binary) << hex;
  const velmora::TemplateStore store(dir, kKey, 0x5A);
  if (!store.load("bench.txt")) state.SkipWithError("the template did not load");
  for (auto _ : state) benchmark::DoNotOptimize(store.load("bench.txt"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(hex.size()));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TemplateLoad)->Arg(64 << 10)->Arg(1 << 20);

}  // namespace
