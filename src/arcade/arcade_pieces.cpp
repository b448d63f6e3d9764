#include "arcade/arcade_pieces.h"

namespace velora {

void RegisterArcadePieceCommands(CommandTable&) {}

}  // namespace velora
