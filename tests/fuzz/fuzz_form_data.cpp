// Saved form data: any existing file, any typed values. Parse, write, read back: every
// value comes back exactly as typed, and the INI document survives its own round trip.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/form_data_file.h"
#include "core/ini_file.h"
#include "core/utf8_text.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/temp_folder.h"

using namespace velmora;

namespace {

// Values come from text fields: valid UTF-8 without NUL.
std::string typedValue(std::string_view raw) {
  std::string v(raw);
  repairUtf8(v);
  std::erase(v, '\0');
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
  const std::string_view data(reinterpret_cast<const char*>(bytes), size);
  // Layout: existing file bytes, NUL, then values separated by NUL.
  auto [existing, rest] = fuzz::splitAtNul(data);
  FormValues values;
  const std::vector<std::string> keys = {"内容", "Width", "code", "empty"};
  for (std::size_t k = 0; k < keys.size(); ++k) {
    auto [value, more] = fuzz::splitAtNul(rest);
    values.emplace_back(keys[k], typedValue(value));
    rest = more;
  }

  // One value alone, without a file.
  for (const auto& [key, value] : values) FUZZ_CHECK(decodeFormValue(encodeFormValue(value)) == value);

  // The document parses anything and reads its own output back the same way.
  IniDocument doc = IniDocument::parse(existing);
  for (const auto& [key, value] : values) doc.setValue("Form", key, encodeFormValue(value));
  const IniDocument again = IniDocument::parse(doc.serialize());
  for (const auto& [key, value] : values) {
    const auto stored = again.value("Form", key);
    FUZZ_CHECK(stored.has_value());
    FUZZ_CHECK(decodeFormValue(*stored) == value);
  }
  (void)again.sections();
  (void)again.keys("Form");

  // The same through the file, over whatever an earlier file held.
  static test::TempFolder folder("velmora-fuzz-form-");
  const auto path = folder.path() / "表单.ini";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(existing.data(), static_cast<std::streamsize>(existing.size()));
  }
  const FormDataFile file(path);
  FUZZ_CHECK(file.write("Form", values));
  const auto back = file.read("Form", keys);
  FUZZ_CHECK(back.has_value());
  FUZZ_CHECK(*back == values);
  return 0;
}
