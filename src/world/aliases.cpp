/*
 * Turns an alias such as "@norte" into the exit request held in that slot, and "@pos", "@obj" or
 * "xvlt" into the location, current object or return script; a later match wins, and an empty
 * target keeps the alias.
 */
#include "world/aliases.h"

#include "world/exits.h"

namespace velora {

std::string ResolveAlias(const GameState& game, const std::string& request) {
  const std::string* value = nullptr;
  for (int slot = 0; slot < kExitCount; ++slot)
    if (request == std::string("@") + kExitNames[slot]) value = &game.exits[slot];
  if (request == "@pos") value = &game.current_location;
  if (request == "@obj") value = &game.current_object;
  if (request == "xvlt" || request == "@xvlt") value = &game.return_script;
  return value && !value->empty() ? *value : request;
}

}  // namespace velora
