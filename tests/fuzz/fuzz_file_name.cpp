// Names from pages, addresses and fields: safeFileName + pathInside always give a name
// that stays in the folder, is not empty, fits in kMaxFileNameBytes, carries no control
// character, and saves.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/file_io.h"
#include "core/safe_file_name.h"
#include "core/utf8_text.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/temp_folder.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

bool hasControl(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F) return true;
    // C1 controls are U+0080..U+009F: C2 80..C2 9F in UTF-8.
    if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) <= 0x9F) return true;
  }
  return false;
}

void checkSaves(const fs::path& folder, const std::string& name) {
  FUZZ_CHECK(!name.empty());
  FUZZ_CHECK(name.size() <= kMaxFileNameBytes);
  FUZZ_CHECK(isValidUtf8(name));
  FUZZ_CHECK(!hasControl(name));
  FUZZ_CHECK(name.find('/') == std::string::npos && name.find('\\') == std::string::npos);
  FUZZ_CHECK(name != "." && name != "..");
  const auto path = pathInside(folder, name);
  FUZZ_CHECK(path.has_value());
  FUZZ_CHECK(path->parent_path() == folder);
  FUZZ_CHECK(writeFileAtomic(*path, "x"));
  FUZZ_CHECK(fs::is_regular_file(*path));
  fs::remove(*path);
  // Nothing else may be left behind: no temporary file, nothing under another name.
  FUZZ_CHECK(fs::is_empty(folder));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
  const std::string_view data(reinterpret_cast<const char*>(bytes), size);
  static test::TempFolder root("velmora-fuzz-name-");
  static const fs::path folder = fs::canonical(root.path());

  const auto [name, extension] = fuzz::splitAtNul(data);
  checkSaves(folder, safeFileName(name, "jpg"));
  checkSaves(folder, safeFileName(data, ".html"));
  const std::string safe = safeFileName(name, "jpg");
  checkSaves(folder, numberedFileName(safe, 2 + static_cast<int>(size % 5000)));

  // pathInside alone, on raw outside text: whatever it accepts lies directly inside.
  if (auto raw = pathInside(folder, data)) FUZZ_CHECK(raw->parent_path() == folder);
  (void)allowedExtension(extension);
  const std::string digits = digitsOnly(data);
  for (char c : digits) FUZZ_CHECK(c >= '0' && c <= '9');
  return 0;
}
