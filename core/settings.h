#pragma once
// The program's settings from 软件配置/settings.ini: keys of the protected files, the
// hosts and addresses of every outside service, and the network limits. Every host a
// tool uses is read here; none is compiled in.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/ini_file.h"

namespace velmora {

struct Settings {
  std::string templateKey = "Vm7#kQ2!pL9@xR4$z";  // 17 printable ASCII characters
  std::string noticeKey = "520931";               // 6 digits
  uint8_t maskByte = 0x5A;

  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 60000;
  long long maxBodyBytes = 64LL * 1024 * 1024;
  bool verifyTls = true;
  // libcurl CONNECT_TO entries ("host:port:connect-host:connect-port"); tests send the
  // platform hosts to the loopback fixture server with it.
  std::vector<std::string> connectTo;

  IniDocument ini;  // everything else, read by section and key

  // Text of a key ("" when absent).
  std::string get(std::string_view section, std::string_view key) const;
  // A host by its placeholder word or role name, from the [hosts] section.
  std::string host(std::string_view name) const;
  // An address from the [addresses] section; empty means the service is not contacted.
  std::string address(std::string_view name) const;
  // Replaces the host placeholder words (DESIGNCDN, ASSETDOMAIN, ...) in a literal.
  std::string expandHosts(std::string text) const;

  static Settings fromIni(std::string_view text);
  static Settings load(const std::filesystem::path& file);
};

// The settings loaded from the configuration folder on first use.
const Settings& settings();
// Replaces the loaded settings (tests point hosts at the fixture server this way).
void setSettings(Settings s);

}  // namespace velmora
