#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace velora {
namespace {

std::string SystemError(int code) {
  return std::generic_category().message(code);
}

// Reads `size` bytes from `fd`; fewer when the file has shrunk meanwhile.
std::optional<std::string> ReadAll(int fd, size_t size, std::string& why) {
  std::string bytes(size, '\0');
  size_t done = 0;
  while (done < size) {
    const ssize_t got = read(fd, bytes.data() + done, size - done);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = SystemError(errno);
      return std::nullopt;
    }
    done += static_cast<size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::string& path, uint64_t most_bytes,
                                           std::string& why) {
  // Not waiting at the open: opening a pipe would wait for a writer.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = path + ": " + SystemError(errno);
    return std::nullopt;
  }
  std::optional<std::string> bytes;
  struct stat info = {};
  if (fstat(fd, &info) != 0)
    why = path + ": " + SystemError(errno);
  else if (!S_ISREG(info.st_mode))
    why = path + ": not a regular file";
  else if (static_cast<uint64_t>(info.st_size) > most_bytes)
    why = path + ": larger than " + std::to_string(most_bytes >> 20) + " MiB";
  else if (!(bytes = ReadAll(fd, static_cast<size_t>(info.st_size), why)))
    why = path + ": " + why;
  close(fd);
  return bytes;
}

}  // namespace velora
