/*
 * Builds the main game's command table by handing one table to each subsystem's registration
 * function in turn, each adding its own rows. RunGameCheck checks ordinary scripts against this
 * table.
 */
#include "app/command_registry.h"

#include "app/config_commands.h"
#include "app/program_commands.h"
#include "app/timer_commands.h"
#include "arcade/arcade_commands.h"
#include "net/net_commands.h"
#include "script/clock_commands.h"
#include "script/flow_commands.h"
#include "script/register_commands.h"
#include "sound/sound_commands.h"
#include "view/canvas_commands.h"
#include "view/effect_commands.h"
#include "view/keyboard.h"
#include "view/link_commands.h"
#include "view/map_commands.h"
#include "view/photo_command.h"
#include "view/pointer.h"
#include "view/scene_commands.h"
#include "view/text_box_commands.h"
#include "view/text_commands.h"
#include "view/viewer_commands.h"
#include "windows/floating_commands.h"
#include "world/location_commands.h"
#include "world/object_commands.h"

namespace velora {

CommandTable BuildCommandTable() {
  CommandTable table;
  RegisterConfigCommands(table);
  RegisterFlowCommands(table);
  RegisterProgramCommands(table);
  RegisterClockCommands(table);
  RegisterTimerCommands(table);
  RegisterRegisterCommands(table);
  RegisterPictureCommands(table);
  RegisterSceneCommands(table);
  RegisterCanvasCommands(table);
  RegisterEffectCommands(table);
  RegisterMapCommands(table);
  RegisterTextCommands(table);
  RegisterTextBoxCommands(table);
  RegisterObjectCommands(table);
  RegisterLocationCommands(table);
  RegisterLinkCommands(table);
  RegisterSoundCommands(table);
  RegisterPointerCommands(table);
  RegisterKeyboardCommands(table);
  RegisterViewerCommands(table);
  RegisterNetCommands(table);
  RegisterFloatingWindowCommands(table);
  // Only the start of the arcade is added here; mini-game scripts are checked against the separate
  // table that ArcadeCommands returns.
  RegisterArcadeStartCommand(table);
  return table;
}

}  // namespace velora
