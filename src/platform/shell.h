#pragma once
// Starting other programs and opening documents, with no shell in between.
#include <string>

namespace velora {

class MessagePump;

// Opens a document with the desktop's program for it, or starts a program;
// `parameters` are split as a command line is, quotes grouping. Does not wait.
void ShellOpen(const std::string& file, const std::string& parameters);
// Starts a program and waits for it to end, handling events meanwhile.
// Returns false when it could not be started.
bool RunAndWait(const std::string& file, const std::string& parameters, MessagePump& pump);
// Opens a web address in the desktop's browser.
void OpenWebAddress(const std::string& address);

}  // namespace velora
