// The object table (.obx) and its name list (.obz), both read from the
// input, then each listed object asked for, moved, shown and listed by the
// object commands.
#include "fuzz/fuzz_support.h"
#include "platform/files.h"

namespace {

// Names go into script lines: a line break inside one would start another line.
std::string OneLine(std::string name) {
  for (char& c : name)
    if (c == '\r' || c == '\n') c = ' ';
  return name;
}

std::string ObjectScript(const std::vector<std::string>& names) {
  std::string script = "lstobj sala\r\nconta sala,1\r\ndispobj= sala,fnc\r\n";
  for (size_t i = 0; i < names.size() && i < 8; ++i) {
    const std::string name = OneLine(names[i]);
    script += "getobj= 1," + name + ",dsc\r\nsetlocobj= " + name + ",sala\r\npegobj " + name +
              "\r\nsoltaobj " + name + "\r\nshowobj= " + name + ",tit,msg\r\nifobj= " + name +
              ",sala,fim\r\n";
  }
  return script + "tiratudo sala,jog\r\nlstobjlnk jog\r\n:fim\r\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velora::fuzz::ScratchGame game({{"Teste.obx", data, size}, {"Teste.obz", data, size}});
  if (!game.Start()) return 0;
  const std::string script = ObjectScript(game.main_window->game.object_names);
  velora::WriteWholeFile(game.main_window->game.game_folder + "objetos.scp", script);
  game.RunScript("objetos", 1000);
  return 0;
}
