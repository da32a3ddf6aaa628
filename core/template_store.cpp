#include "core/template_store.h"

#include <array>

#include "core/file_io.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text_util.h"

namespace velmora {

std::string streamCipher(std::string_view data, std::string_view key) {
  std::string out(data);
  if (key.empty()) return out;
  std::array<uint8_t, 256> S;
  for (int n = 0; n < 256; ++n) S[n] = static_cast<uint8_t>(n);
  unsigned a = 0;
  for (unsigned n = 0; n < 256; ++n) {
    a = ((a + S[n] + static_cast<uint8_t>(key[n % key.size()])) % 256) + 1;
    std::swap(S[n], S[a - 1]);
  }
  unsigned x = 0, y = 0;
  for (char& b : out) {
    x = ((x + 1) % 256) + 1;
    y = ((y + S[x - 1]) % 256) + 1;
    std::swap(S[x - 1], S[y - 1]);
    const unsigned t = (S[x - 1] + S[y - 1]) % 256;
    b = static_cast<char>(static_cast<uint8_t>(b) ^ S[t]);
  }
  return out;
}

std::string streamDecrypt(std::string_view hexText, std::string_view key) {
  std::string hex;
  hex.reserve(hexText.size());
  for (char c : hexText)
    if (c != ',') hex.push_back(c);
  return streamCipher(hexToBytes(hex), key);
}

std::string templateTag(std::string_view key) { return toUpperAscii(md5Hex(key, true)).substr(2, 9); }

std::optional<std::string> verifyAndUnmask(std::string_view tagged, std::string_view key, uint8_t mask) {
  const std::string_view got = tagged.size() > 9 ? tagged.substr(tagged.size() - 9) : tagged;
  const std::string digest = md5Hex(key, true);
  if (digest.size() != 32 || got != std::string_view(digest).substr(2, 9)) return std::nullopt;
  std::string bytes = hexToBytes(tagged.substr(0, tagged.size() - 9));
  for (char& c : bytes) c = static_cast<char>(static_cast<uint8_t>(c) ^ mask);
  return bytes;
}

std::string tagAndMask(std::string_view gbk, std::string_view key, uint8_t mask) {
  std::string masked(gbk);
  for (char& c : masked) c = static_cast<char>(static_cast<uint8_t>(c) ^ mask);
  return bytesToHex(masked) + templateTag(key);
}

std::string encryptTemplate(std::string_view gbk, std::string_view key, uint8_t mask, bool commas) {
  const std::string hex = bytesToHex(streamCipher(tagAndMask(gbk, key, mask), key));
  if (!commas) return hex;
  std::string out;
  out.reserve(hex.size() * 3 / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    if (i) out.push_back(',');
    out.append(hex, i, 2);
  }
  return out;
}

TemplateStore::TemplateStore(std::filesystem::path dir, std::string key, uint8_t mask)
    : dir_(std::move(dir)), key_(std::move(key)), mask_(mask) {}

TemplateStore TemplateStore::fromSettings() {
  const Settings& s = settings();
  const std::string dir = s.get("paths", "template_dir");
  return TemplateStore(dir.empty() ? configDir() : pathFromUtf8(dir), s.templateKey, s.maskByte);
}

bool TemplateStore::exists(std::string_view fileName) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(dir_ / pathFromUtf8(fileName), ec);
}

std::optional<std::string> TemplateStore::load(std::string_view fileName) const {
  auto text = readFile(dir_ / pathFromUtf8(fileName));
  if (!text) return std::nullopt;
  auto plain = verifyAndUnmask(streamDecrypt(*text, key_), key_, mask_);
  if (!plain) return std::nullopt;
  return toUtf8(*plain);
}

}  // namespace velmora
