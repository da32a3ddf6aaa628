#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

std::optional<std::string> readFile(const std::filesystem::path& path);
// Writes to a temporary file in the same folder and renames it over the target, so a
// failed write never leaves a half-written file behind. Creates missing folders.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// The same, piece by piece: bytes go to a temporary file in the target's folder as they
// come, and commit() renames it over the target. Dropped without a commit (or after a
// failed write), it removes its temporary file and the target is untouched.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::filesystem::path path);  // creates missing folders
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  bool ok() const { return fd_ >= 0; }  // false once anything failed
  bool write(std::string_view bytes);
  bool commit();

 private:
  void discard();
  std::filesystem::path path_, tmp_;
  int fd_ = -1;
};

}  // namespace velmora
