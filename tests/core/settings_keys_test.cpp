// Every settings key the program reads must be in config/settings.ini: a misspelt key
// would otherwise read "" and quietly turn a service off. The sources are scanned, so
// a key added with its code is checked without a list to keep up to date.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/ini_file.h"

namespace fs = std::filesystem;
using namespace velmora;

namespace {

struct KeyRead {
  std::string section, key;
  std::string where;
  bool operator<(const KeyRead& o) const { return std::tie(section, key, where) < std::tie(o.section, o.key, o.where); }
};

// Keys read only when a packager or a test sets them; absent, the program's default holds.
const std::set<std::pair<std::string, std::string>> kOptional = {
    {"paths", "data_dir"},
    {"paths", "template_dir"},
};

// The text of a call's arguments from the "(" at `open`, nested parentheses included.
std::string arguments(const std::string& text, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    else if (text[i] == ')' && --depth == 0) return text.substr(open + 1, i - open - 1);
  }
  return {};
}

std::vector<std::string> literals(const std::string& text) {
  static const std::regex literal("\"([^\"\\\\]*)\"");
  std::vector<std::string> out;
  for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) out.push_back((*it)[1]);
  return out;
}

// Keys a source text reads: get("section", "key"), host("..."), address("..."), the
// tutorial and example labels' address keys, and the carousels' arrow settings.
std::vector<KeyRead> keysReadIn(const std::string& text, const std::string& where) {
  std::vector<KeyRead> out;
  static const std::regex call(
      "\\b(?:settings\\(\\)|s|settings_|settings)\\s*\\.\\s*(get|host|address)\\s*\\(|"
      "\\b(setupTutorialLink|setupExampleLabel)\\s*\\(|"
      "\\b(?:left|right)ArrowSetting\\s*=\\s*\"([^\"]+)\"");
  for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
    const std::smatch& m = *it;
    if (m[3].matched) {
      out.push_back({"addresses", m[3], where});
      continue;
    }
    const std::size_t open = static_cast<std::size_t>(m.position(0) + m.length(0) - 1);
    const std::vector<std::string> words = literals(arguments(text, open));
    const std::string kind = m[1].matched ? std::string(m[1]) : std::string("address");
    if (kind == "get") {
      if (words.size() >= 2) out.push_back({words[0], words[1], where});
    } else {
      for (const std::string& w : words) out.push_back({kind == "host" ? "hosts" : "addresses", w, where});
    }
  }
  return out;
}

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(SettingsKeys, TheScannerFindsEveryFormOfRead) {
  const std::string code =
      "a = settings().get(\"samples\", \"shop_hom\");\n"
      "b = s.host(c ? \"tmall_item_host\" : \"taobao_item_host\");\n"
      "c = settings().address(utf8(key));\n"  // no literal: the key is found where it is named
      "setupTutorialLink(ui_->link, QStringLiteral(\"tutorial_x\"));\n"
      "c.leftArrowSetting = \"carousel_left_arrow\";\n"
      "d = s.expandHosts(\"DESIGNCDN/x\");\n";
  std::set<std::string> got;
  for (const KeyRead& k : keysReadIn(code, "snippet")) got.insert(k.section + "/" + k.key);
  EXPECT_EQ(got, (std::set<std::string>{"samples/shop_hom", "hosts/tmall_item_host", "hosts/taobao_item_host",
                                        "addresses/tutorial_x", "addresses/carousel_left_arrow"}));
}

TEST(SettingsKeys, EveryKeyTheProgramReadsIsInTheSettingsFile) {
  const fs::path root = VELMORA_SOURCE_DIR;
  const IniDocument ini = IniDocument::parse(readText(root / "config" / "settings.ini"));
  std::set<KeyRead> reads;
  for (const char* dir : {"app", "core", "tools"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      // The settings class itself reads by variable; its callers name the keys.
      if (entry.path().filename().string().rfind("settings.", 0) == 0 && entry.path().parent_path() == root / "core")
        continue;
      const std::string where = fs::relative(entry.path(), root).string();
      for (KeyRead& k : keysReadIn(readText(entry.path()), where)) reads.insert(std::move(k));
    }
  }
  // The scan must see the reads it is here for, or it would pass on nothing.
  bool sawSample = false;
  for (const KeyRead& k : reads) {
    sawSample = sawSample || (k.section == "samples" && k.key == "shop_home");
    if (kOptional.count({k.section, k.key})) continue;
    EXPECT_TRUE(ini.value(k.section, k.key).has_value())
        << "[" << k.section << "] " << k.key << " is read in " << k.where << " but missing from config/settings.ini";
  }
  EXPECT_TRUE(sawSample);
}
