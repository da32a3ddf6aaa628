#pragma once
// File names built from outside text (a page, an address, a user field). Such text must
// never steer where a file lands: every name goes through safeFileName, and every path
// through pathInside, before anything is written.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Longest name safeFileName gives, in bytes of UTF-8, numbering included.
inline constexpr std::size_t kMaxFileNameBytes = 200;

// One plain file name made from `name`: separators, "..", control characters (C0 and C1)
// and the characters Windows reserves are replaced by "_", invisible format characters
// (bidirectional overrides that make "gpj.exe" read as a picture, zero-width marks) are
// dropped, leading and trailing dots and blanks go, device names (CON, NUL, COM1...,
// also with blanks or dots before the extension) get a "_" in front, and the whole name
// is cut on a character boundary to kMaxFileNameBytes. The extension stays when it is
// on the allow-list (pictures, .mp4, .html, .txt); otherwise it is replaced by
// `defaultExtension` ("jpg" or ".jpg"). An empty stem becomes "file".
std::string safeFileName(std::string_view name, std::string_view defaultExtension);

// A safe name with "_n" before its extension (n >= 2), still within kMaxFileNameBytes:
// the next free name when two items of one run come out with the same name.
std::string numberedFileName(std::string_view safeName, int n);

// True for extensions (without the dot, any case) a saved file may carry.
bool allowedExtension(std::string_view extension);

// `id` when it is one or more ASCII digits, else empty: ids that name files must be digits.
std::string digitsOnly(std::string_view id);

// folder/fileName when it lies directly inside `folder`, resolved through any symbolic
// links on the way; nullopt when it would land anywhere else or the name is not a single
// plain component.
std::optional<std::filesystem::path> pathInside(const std::filesystem::path& folder,
                                                std::string_view fileName);
// pathInside for every name of a run in one folder, which is resolved once.
std::vector<std::optional<std::filesystem::path>> pathsInside(const std::filesystem::path& folder,
                                                              const std::vector<std::string>& fileNames);

}  // namespace velmora
