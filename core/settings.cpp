#include "core/settings.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <memory>
#include <mutex>

#include "core/file_io.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/text_util.h"

namespace velmora {
namespace {

std::mutex g_mutex;
std::shared_ptr<const Settings> g_settings;
// Settings once handed out stay alive: callers may hold a reference across a swap.
std::vector<std::shared_ptr<const Settings>> g_retired;

// Placeholder words that stand for hosts inside literals, longest first so that no
// word is replaced inside a longer one.
const char* const kHostWords[] = {"ASSETDOMAIN", "JDIMGDOMAIN", "COUPONHOST", "DESIGNCDN",
                                  "MSHOPHOST",   "TMALLMARK",   "FAVHOST",    "H5HOST",
                                  "QRHOST"};

// A limit must be a plain positive whole number: "abc" is not "no limit" and "64MB" is
// not 64 bytes. Anything else keeps the default and says so once on standard error.
void readLimit(const IniDocument& ini, const char* key, long long& target) {
  const auto v = ini.value("network", key);
  if (!v) return;
  const std::string text = trim(*v);
  bool digits = !text.empty() && text.size() <= 15;
  for (char c : text) digits = digits && c >= '0' && c <= '9';
  if (digits && std::stoll(text) > 0) {
    target = std::stoll(text);
    return;
  }
  static std::mutex warned_mutex;
  static std::set<std::string> warned;
  std::lock_guard lock(warned_mutex);
  if (warned.insert(std::string(key) + "=" + text).second)
    std::fprintf(stderr, "velmora: settings.ini [network] %s=%s is not a positive whole number; using %lld\n", key,
                 text.c_str(), target);
}

}  // namespace

std::string Settings::get(std::string_view section, std::string_view key) const {
  return ini.value(section, key, "");
}

std::string Settings::host(std::string_view name) const { return get("hosts", name); }

std::string Settings::address(std::string_view name) const { return get("addresses", name); }

std::string Settings::expandHosts(std::string text) const {
  for (const char* word : kHostWords)
    if (text.find(word) != std::string::npos) text = replaceAll(std::move(text), word, host(word));
  return text;
}

Settings Settings::fromIni(std::string_view text) {
  Settings s;
  s.ini = IniDocument::parse(text);
  if (auto v = s.ini.value("keys", "template_key"); v && !v->empty()) s.templateKey = *v;
  if (auto v = s.ini.value("keys", "notice_key"); v && !v->empty()) s.noticeKey = *v;
  if (auto v = s.ini.value("keys", "mask_byte"); v && !v->empty())
    s.maskByte = static_cast<uint8_t>(std::strtoul(v->c_str(), nullptr, 0) & 0xFF);
  long long connect = s.connectTimeoutMs, total = s.totalTimeoutMs;
  readLimit(s.ini, "connect_timeout_ms", connect);
  readLimit(s.ini, "total_timeout_ms", total);
  readLimit(s.ini, "max_body_bytes", s.maxBodyBytes);
  s.connectTimeoutMs = static_cast<long>(connect);
  s.totalTimeoutMs = static_cast<long>(total);
  if (auto v = s.ini.value("network", "verify_tls")) s.verifyTls = *v != "0" && toLowerAscii(*v) != "false";
  if (auto v = s.ini.value("network", "connect_to")) {
    for (std::string& item : collectBetween("," + *v + ",", ",", ","))
      if (!item.empty()) s.connectTo.push_back(item);
  }
  return s;
}

Settings Settings::load(const std::filesystem::path& file) {
  auto text = readFile(file);
  return text ? fromIni(*text) : Settings{};
}

const Settings& settings() {
  std::lock_guard lock(g_mutex);
  if (!g_settings)
    g_settings = std::make_shared<const Settings>(Settings::load(configDir() / "settings.ini"));
  return *g_settings;
}

void setSettings(Settings s) {
  std::lock_guard lock(g_mutex);
  if (g_settings) g_retired.push_back(g_settings);
  g_settings = std::make_shared<const Settings>(std::move(s));
}

}  // namespace velmora
