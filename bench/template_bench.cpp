// Decoding speed of the protected template files: hex text to bytes, and the whole
// decrypt step (hex plus the stream cipher), in MB of file text per second.
#include <benchmark/benchmark.h>

#include <string>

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

}  // namespace
