#pragma once
// Shared by the fuzz targets: a failed property is a crash, so libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#define FUZZ_CHECK(cond)                                                              \
  do {                                                                                \
    if (!(cond)) {                                                                    \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                   \
    }                                                                                 \
  } while (0)

namespace velmora::fuzz {

// Splits the input at its first NUL byte (the second part empty when there is none).
inline std::pair<std::string_view, std::string_view> splitAtNul(std::string_view data) {
  const auto nul = data.find('\0');
  if (nul == std::string_view::npos) return {data, {}};
  return {data.substr(0, nul), data.substr(nul + 1)};
}

}  // namespace velmora::fuzz
