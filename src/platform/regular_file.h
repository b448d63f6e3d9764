#pragma once
// Reading a file that a game names, which may be anything: only a regular
// file (after links) is read, and only up to a size, so that a pipe, a
// device or a huge file can neither hang the reader nor fill the memory.
#include <cstdint>
#include <string>

namespace velora {

// The bytes of the regular file at `path` when it holds at most
// `most_bytes`; otherwise throws PlatformError saying why. The size is
// checked on the file opened, so the file checked is the file read.
std::string ReadRegularFile(const std::string& path, uint64_t most_bytes);

}  // namespace velora
