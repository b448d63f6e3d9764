/*
 * Sends an error either to a message box or, for scripted sessions, to standard error as UTF-8 and
 * to the trace.
 */
#include "app/error_report.h"

#include <cstdio>

#include "platform/application.h"
#include "platform/text_codec.h"
#include "script/trace.h"

namespace velora {

void ErrorReport::operator()(const std::string& text) const {
  if (!to_standard_error_) {
    ShowMessageBox("Velora", text);
    return;
  }
  std::fprintf(stderr, "velora: %s\n", MixedToUtf8(text).c_str());
  trace_.Write(text);
}

}  // namespace velora
