// Request aliases: words that stand for the request the game holds for an
// exit, the current place, the current object or the return script.
#include "app/form1.h"
#include "world/exits.h"

namespace velora {

std::string TForm1::ResolveAlias(const std::string& request) const {
  const std::string* value = nullptr;
  for (int slot = 0; slot < kExitCount; ++slot)
    if (request == std::string("@") + kExitNames[slot]) value = &exits[slot];
  if (request == "@pos") value = &posic;
  if (request == "@obj") value = &objeto;
  if (request == "xvlt" || request == "@xvlt") value = &ret_scp;
  // An alias with nothing behind it stays itself.
  return value && !value->empty() ? *value : request;
}

}  // namespace velora
