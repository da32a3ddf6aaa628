#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>

namespace velmora {
namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& path) {
  // A folder opens as a stream on Linux and throws on the first read: not a file.
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  // Read in as few calls as the size allows, into a buffer of that size.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::string data;
  if (::fstat(fd, &st) == 0 && st.st_size > 0) data.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[1 << 16];
  bool ok = true;
  for (;;) {
    const std::size_t room = data.capacity() - data.size();
    if (room > 0) {
      // Straight into the reserved buffer.
      const std::size_t old = data.size();
      data.resize(data.capacity());
      const ssize_t n = ::read(fd, data.data() + old, room);
      data.resize(old + (n > 0 ? static_cast<std::size_t>(n) : 0));
      if (n < 0) { ok = false; break; }
      if (n == 0) break;
      continue;
    }
    const ssize_t n = ::read(fd, chunk, sizeof chunk);  // a file that grew: read on
    if (n < 0) { ok = false; break; }
    if (n == 0) break;
    data.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  return data;
}

AtomicFileWriter::AtomicFileWriter(fs::path path) : path_(std::move(path)) {
  std::error_code ec;
  const fs::path dir = path_.has_parent_path() ? path_.parent_path() : fs::path(".");
  fs::create_directories(dir, ec);
  // A short name of its own, whatever the final name's length: a final name near the
  // file system's limit must still be writable. Unpredictable names from a generator
  // seeded once per thread (a run writes thousands of files); a name that is taken is
  // drawn again.
  thread_local std::mt19937_64 draw{(std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}()};
  for (int attempt = 0; attempt < 8 && fd_ < 0; ++attempt) {
    tmp_ = dir / (".velmora-" + std::to_string(draw()) + ".tmp");
    fd_ = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd_ < 0 && errno != EEXIST) break;
  }
}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

void AtomicFileWriter::discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  std::error_code ec;
  fs::remove(tmp_, ec);
}

bool AtomicFileWriter::write(std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0 && fd_ >= 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n <= 0) {
      discard();
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return fd_ >= 0;
}

bool AtomicFileWriter::commit() {
  if (fd_ < 0) return false;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 || std::rename(tmp_.c_str(), path_.c_str()) != 0) {
    std::error_code ec;
    fs::remove(tmp_, ec);
    return false;
  }
  return true;
}

bool writeFileAtomic(const fs::path& path, std::string_view bytes) {
  AtomicFileWriter file(path);
  return file.write(bytes) && file.commit();
}

}  // namespace velmora
