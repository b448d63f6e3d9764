#pragma once
// Where finished trace lines go: a file, standard error, or nowhere.
#include <cstdio>
#include <string>
#include <string_view>

namespace velora {

class TraceSink {
 public:
  TraceSink() = default;
  ~TraceSink();
  TraceSink(const TraceSink&) = delete;
  TraceSink& operator=(const TraceSink&) = delete;

  // "-" is standard error. Throws PlatformError when the file cannot be
  // created.
  void Open(const std::string& target);
  // Callers test this before building a trace line, so that tracing costs
  // nothing when nobody listens.
  bool Enabled() const { return out_ != nullptr; }
  // One line of Windows-1252 text, written as UTF-8.
  void Write(std::string_view line);

 private:
  FILE* out_ = nullptr;
  bool owned_ = false;
};

}  // namespace velora
