// Reading a file that comes from outside the game (the preference store, the remote values, the
// data files) whole, without letting it hang the game or take memory in proportion to its size.
//
// Only a regular file of at most maxBytes is read. The type is checked before the file is opened
// (so a named pipe or a device is never opened) and again on the opened descriptor, which is
// opened non-blocking (so a pipe swapped in between cannot block); at most maxBytes + 1 bytes
// are read, so a file that grows while it is read, or that reports a smaller size than it holds,
// costs no more than the bound.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace host {

// How much each outside file may hold, each a few times (or, for the data files, exactly) the
// most its reader takes; docs/data-formats.md gives the reasons.
namespace FileLimits {
// prefs.json: what the game stores is a few kB (a level number, money, settings, the names of
// the owned shop items).
inline constexpr std::size_t kMaxPreferencesBytes = 1u << 20;
// The remote-configuration file: the largest value it carries is a level pack of at most 16 MiB
// of text, which a service stores as a JSON string (its quotes escaped) or serves pretty-printed.
inline constexpr std::size_t kMaxRemoteConfigBytes = 32u << 20;
// A data file read by name: none may be larger than the level pack's 16 MiB, the largest text
// any of their readers takes.
inline constexpr std::size_t kMaxDataFileBytes = 16u << 20;
}  // namespace FileLimits

struct FileRead {
  enum class Status {
    Ok,          // text holds the whole file
    Missing,     // nothing at that path (not an error for an optional file)
    NotRegular,  // a folder, a named pipe, a device, a socket
    TooLarge,    // more than maxBytes, by its size or by what could be read
    Failed,      // could not be examined, opened or read
  };
  Status status = Status::Missing;
  std::string text;
  // Why the file was refused, to follow its name in a log line ("is a named pipe, not a regular
  // file", "is 629145600 bytes, more than 1048576"); empty when Ok or Missing.
  std::string reason;

  bool Ok() const { return status == Status::Ok; }
};

// Reads file whole when it is a regular file of at most maxBytes (symbolic links followed).
// Never blocks on a pipe or device and never holds more than maxBytes + 1 bytes of it.
FileRead ReadOutsideFile(const std::filesystem::path& file, std::size_t maxBytes);

// The file's name as it goes into a log line (quoted, control bytes escaped; a path is cut only
// when it is longer than any path the system takes).
std::string QuotePath(const std::filesystem::path& file);

}  // namespace host
