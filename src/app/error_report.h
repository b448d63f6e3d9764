#pragma once
// The general error report: what ends a run is shown to the player, who
// then goes on playing. Scripted sessions get it on standard error instead.
#include <string>

namespace velora {

class TraceSink;

class ErrorReport {
 public:
  ErrorReport(bool to_standard_error, TraceSink& trace)
      : to_standard_error_(to_standard_error), trace_(trace) {}
  void operator()(const std::string& text) const;

 private:
  bool to_standard_error_;
  TraceSink& trace_;
};

}  // namespace velora
