#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/error.h"

namespace velora {
namespace {

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
  throw PlatformError(path + ": " + why);
}

std::string SystemError(int code) {
  return std::generic_category().message(code);
}

// Closes the file however reading it ends.
struct OpenFile {
  int fd;
  ~OpenFile() { close(fd); }
};

// Reads `size` bytes from `file`; fewer when the file has shrunk meanwhile.
std::string ReadAll(const OpenFile& file, size_t size, const std::string& path) {
  std::string bytes(size, '\0');
  size_t done = 0;
  while (done < size) {
    const ssize_t got = read(file.fd, bytes.data() + done, size - done);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Refuse(path, SystemError(errno));
    done += static_cast<size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace

std::string ReadRegularFile(const std::string& path, uint64_t most_bytes) {
  // Not waiting at the open: opening a pipe would wait for a writer.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) Refuse(path, SystemError(errno));
  const OpenFile file{fd};
  struct stat info = {};
  if (fstat(file.fd, &info) != 0) Refuse(path, SystemError(errno));
  if (!S_ISREG(info.st_mode)) Refuse(path, "not a regular file");
  if (static_cast<uint64_t>(info.st_size) > most_bytes)
    Refuse(path, "larger than " + std::to_string(most_bytes >> 20) + " MiB");
  return ReadAll(file, static_cast<size_t>(info.st_size), path);
}

}  // namespace velora
