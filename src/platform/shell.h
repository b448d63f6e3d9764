#pragma once
// Starting other programs and opening documents, with no shell in between.
#include <string>

namespace velora {

class MessagePump;

// Opens a document with the desktop's program for it, or starts a program;
// `parameters` are split as a command line is, quotes grouping. Does not wait.
// Both throw PlatformError when nothing could be opened or started.
void ShellOpen(const std::string& file, const std::string& parameters);
// Starts a program and waits for it to end, handling events meanwhile.
void RunAndWait(const std::string& file, const std::string& parameters, MessagePump& pump);
// Opens a web address in the desktop's browser.
void OpenWebAddress(const std::string& address);

}  // namespace velora
