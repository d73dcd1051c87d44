/*
 * Reads a whole regular file into memory under a byte limit and reports the outcome as a status,
 * with a reason for most refusals. The path is checked before opening, the opened file is checked
 * again, and the limit is applied once more while reading, since the file can change between these
 * steps.
 */
#include "host/file_read.h"

#include "host/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <fmt/format.h>

namespace host {

namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "of another kind";
}

FileRead Refused(FileRead::Status status, std::string reason) {
  FileRead r;
  r.status = status;
  r.reason = std::move(reason);
  return r;
}

// Checks what stat or fstat found; an empty result means the file may be read.
std::optional<FileRead> Check(const struct stat& st, std::size_t maxBytes) {
  // The kind is tested first because the size is only meaningful for a regular file.
  if (!S_ISREG(st.st_mode))
    return Refused(FileRead::Status::NotRegular, fmt::format("is {}, not a regular file", KindOf(st.st_mode)));
  if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes)
    return Refused(FileRead::Status::TooLarge, fmt::format("is {} bytes, more than {}", st.st_size, maxBytes));
  return std::nullopt;
}

// Owns the descriptor and closes it on every return path. Copying is disabled so that two objects
// never close the same number.
class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return m_fd; }

 private:
  int m_fd;
};

}  // namespace

FileRead ReadOutsideFile(const std::filesystem::path& file, std::size_t maxBytes) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    // ENOTDIR means that a part of the path that should be a folder is not one, so the file cannot
    // exist there.
    if (errno == ENOENT || errno == ENOTDIR) return Refused(FileRead::Status::Missing, {});
    return Refused(FileRead::Status::Failed, fmt::format("cannot be examined: {}", std::strerror(errno)));
  }
  if (auto refused = Check(st, maxBytes)) return std::move(*refused);

  // Non-blocking: if a pipe took the file's place since the check, opening it does not wait for
  // a writer. No controlling terminal from a terminal device either.
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    if (errno == ENOENT) return Refused(FileRead::Status::Missing, {});
    return Refused(FileRead::Status::Failed, fmt::format("cannot be opened: {}", std::strerror(errno)));
  }
  // Examines the file that was actually opened, whatever the path names by now, and refreshes the
  // size used below.
  if (::fstat(fd.get(), &st) != 0)
    return Refused(FileRead::Status::Failed, fmt::format("cannot be examined: {}", std::strerror(errno)));
  if (auto refused = Check(st, maxBytes)) return std::move(*refused);

  // The extra byte in the buffer leaves room for the read that finds the end. Without it a file of
  // the expected size would always force the buffer to grow.
  FileRead r;
  // The size is a hint only: read until the end, but never past maxBytes + 1.
  r.text.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t have = 0;
  for (;;) {
    // A full buffer must grow before reading, as a read of zero bytes returns 0 and would look
    // like the end. With maxBytes 10000 and a reported size of 0, the buffer goes 1, 4096, 8192,
    // 10001; filling the last one proves the file is too large.
    if (have == r.text.size()) {
      if (have > maxBytes) break;
      r.text.resize(std::min(maxBytes + 1, std::max<std::size_t>(have * 2, 4096)));
    }
    const ssize_t n = ::read(fd.get(), r.text.data() + have, r.text.size() - have);
    if (n < 0) {
      // A signal interrupted the call before any data arrived, so it is simply repeated.
      if (errno == EINTR) continue;
      return Refused(FileRead::Status::Failed, fmt::format("cannot be read: {}", std::strerror(errno)));
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  if (have > maxBytes)
    return Refused(FileRead::Status::TooLarge, fmt::format("holds more than {} bytes", maxBytes));
  r.text.resize(have);
  r.status = FileRead::Status::Ok;
  return r;
}

std::string QuotePath(const std::filesystem::path& file) { return Log::Quote(file.string(), 4096); }

}  // namespace host
