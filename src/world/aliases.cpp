// Request aliases: words that stand for the request the game holds for an
// exit, the current place, the current object or the return script.
#include "app/main_window.h"
#include "world/exits.h"

namespace velora {

std::string MainWindow::ResolveAlias(const std::string& request) const {
  const std::string* value = nullptr;
  for (int slot = 0; slot < kExitCount; ++slot)
    if (request == std::string("@") + kExitNames[slot]) value = &game.exits[slot];
  if (request == "@pos") value = &game.current_location;
  if (request == "@obj") value = &game.current_object;
  if (request == "xvlt" || request == "@xvlt") value = &game.return_script;
  // An alias with nothing behind it stays itself.
  return value && !value->empty() ? *value : request;
}

}  // namespace velora
