#pragma once
// Protected template files: hex text of a keyed stream cipher over "hex(masked GBK)"
// followed by a 9-character tag taken from the key's MD5 digest.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/template_source.h"

namespace velmora {

// The file cipher. It resembles RC4 but carries "+1" in its indexes, so it is neither
// RC4-compatible nor meant to be; it is its own inverse.
std::string streamCipher(std::string_view data, std::string_view key);
// File text (hex pairs, commas allowed) -> tagged text.
std::string streamDecrypt(std::string_view hexText, std::string_view key);
// Tagged text -> unmasked GBK bytes, or nullopt when the tag does not match.
std::optional<std::string> verifyAndUnmask(std::string_view tagged, std::string_view key, uint8_t mask);
// The inverse pair, for the template writer and tests.
std::string tagAndMask(std::string_view gbk, std::string_view key, uint8_t mask);
std::string encryptTemplate(std::string_view gbk, std::string_view key, uint8_t mask,
                            bool commas = false);
std::string templateTag(std::string_view key);

class TemplateStore : public TemplateSource {
 public:
  TemplateStore(std::filesystem::path dir, std::string key, uint8_t mask);
  // The store of the configuration folder with the keys from the settings.
  static TemplateStore fromSettings();

  bool exists(std::string_view fileName) const override;
  // The decoded template as UTF-8, or nullopt when missing or failing its check.
  std::optional<std::string> load(std::string_view fileName) const override;
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::string key_;
  uint8_t mask_;
};

}  // namespace velmora
