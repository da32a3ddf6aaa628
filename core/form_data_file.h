#pragma once
// A tool's saved field values: one INI file in the saved-data folder, in the Windows
// layout and the GBK code page, so files written by earlier versions still load.
//
// Plain values are written exactly as the Windows profile functions write them
// ("key=value"). A value those functions would not give back as it was (a line break,
// blanks at either end, one pair of surrounding quotes) is written as @lines(...) with
// "\\", "\r" and "\n" escaped, so it comes back exactly as typed. A value that happens
// to begin with "@lines(" is written the same way, so reading never mistakes a plain
// value for an escaped one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

// Key and text, in the order they are written.
using FormValues = std::vector<std::pair<std::string, std::string>>;

// One saved field: its key in the file and the objectName of the control it comes from.
struct SavedField {
  std::string key;
  std::string control;
  bool loaded = true;  // false: saved, but a load leaves the field alone
};

// The saved-data folder: [paths] data_dir of the settings when set, else 数据保存.
std::filesystem::path formDataFolder();

class FormDataFile {
 public:
  explicit FormDataFile(std::filesystem::path path) : path_(std::move(path)) {}
  // A file of that name (UTF-8) in the saved-data folder.
  static FormDataFile named(std::string_view fileName);

  const std::filesystem::path& path() const { return path_; }

  // The text of each key of the section, in the order asked; a missing file, section
  // or key gives the empty text. nullopt only when the file is there but unreadable.
  std::optional<FormValues> read(std::string_view section, const std::vector<std::string>& keys) const;

  // Sets the keys in order, keeping every other line of an existing file, and writes
  // the whole file atomically (creating the folder). False when nothing was written.
  bool write(std::string_view section, const FormValues& values) const;

 private:
  std::filesystem::path path_;
};

// The on-disk form of one value and its inverse (exposed for the tests).
std::string encodeFormValue(std::string_view value);
std::string decodeFormValue(std::string_view stored);

}  // namespace velmora
