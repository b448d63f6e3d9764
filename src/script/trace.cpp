/*
 * Sends each trace line to an optional listener as given. Once opened, it also writes the line to
 * a file or to standard error as UTF-8, flushed line by line.
 */
#include "script/trace.h"

#include <cerrno>
#include <cstring>

#include "platform/error.h"
#include "platform/text_codec.h"

namespace velora {

TraceSink::~TraceSink() {
  // Standard error is never closed; only a file that Open created is.
  if (owned_) std::fclose(out_);
}

void TraceSink::Open(const std::string& target) {
  if (target == "-") {
    out_ = stderr;
    return;
  }
  out_ = std::fopen(target.c_str(), "wb");
  if (!out_) throw PlatformError("cannot write " + target + ": " + std::strerror(errno));
  owned_ = true;
}

void TraceSink::Write(std::string_view line) {
  if (listener_) listener_(line);
  if (!out_) return;
  std::string text = Win1252ToUtf8(line);
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
}

}  // namespace velora
