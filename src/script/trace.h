#pragma once
// Where finished trace lines go: a file, standard error, or nowhere.
#include <cstdio>
#include <functional>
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
  // Every line also goes to `listener` (a window that shows the trace);
  // none: no more.
  void SetListener(std::function<void(std::string_view)> listener) {
    listener_ = std::move(listener);
  }
  // Callers test this before building a trace line, so that tracing costs
  // nothing when nobody listens.
  bool Enabled() const { return out_ != nullptr || listener_ != nullptr; }
  // One line of Windows-1252 text, written as UTF-8.
  void Write(std::string_view line);

 private:
  FILE* out_ = nullptr;
  std::function<void(std::string_view)> listener_;
  bool owned_ = false;
};

}  // namespace velora
