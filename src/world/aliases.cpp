// Request aliases: words that stand for the request the game holds for an
// exit or a place. The locations keep those requests; until they do, a
// request is its own meaning.
#include "app/form1.h"

namespace velora {

std::string TForm1::ResolveAlias(const std::string& request) const { return request; }

}  // namespace velora
