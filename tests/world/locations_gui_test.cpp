/*
 * Runs location commands through the engine fixture and checks the game state they leave: exits
 * and @ aliases, the current location and its tests, link areas made by location commands,
 * whole-group switching by name, and folder settings. Problems show up as trace lines rather than
 * errors, so the tests look for those lines with TraceHas.
 */
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace velora {
namespace {

using testing::EngineTest;
using Locations = EngineTest;

TEST_F(Locations, ExitsAndAliases) {
  WriteScript("jardim", "reg= 1,no jardim");
  Run("cleardir\nnorte= jardim\nsul=\ngetdir 2,norte\ngetdir 3,north\nreg= 4,@norte");
  // norte= fills exit slot 0; sul= with no value leaves its slot empty.
  EXPECT_EQ(main_window->game.exits[0], "jardim");
  EXPECT_EQ(R(2), "jardim");
  EXPECT_TRUE(TraceHas("getdir 3,north <--- direção desconhecida"));
  EXPECT_EQ(main_window->ResolveAlias("@norte"), "jardim");
  EXPECT_EQ(main_window->ResolveAlias("@leste"), "@leste");  // an empty slot stays the alias
  main_window->game.return_script = "volta";
  // xvlt resolves to the game's return script.
  EXPECT_EQ(main_window->ResolveAlias("xvlt"), "volta");
  EXPECT_EQ(main_window->ResolveAlias("@norte2"), "@norte2");
  // Running an alias runs the script in its exit slot; an empty slot falls back to a file named
  // after the alias.
  runner->RunRequest("@norte", -1);
  EXPECT_EQ(R(1), "no jardim");
  runner->RunRequest("@leste", -1);
  EXPECT_TRUE(TraceHas("Não encontrei o script: @leste.scp"));
}

TEST_F(Locations, SettingAndTestingTheLocation) {
  WriteScript("sala", "");
  Run("setpos= sumido\nifloc# $lugar,a\nreg= 1,no\n:a");
  // The location is set even though no script by that name exists.
  EXPECT_EQ(main_window->game.current_location, "sumido");
  EXPECT_TRUE(TraceHas("setpos= sumido <- não existe este script"));
  EXPECT_EQ(R(1), "");  // "$lugar" as written differs from "sumido"
  Run("setpos= sala\nifloc= sala,b\nreg= 2,no\n:b\nifloc= sala,nada\nifloc= outra,b");
  // ifloc= jumps when the location matches, which skips reg= 2.
  EXPECT_EQ(R(2), "");
  EXPECT_TRUE(TraceHas("ifloc= sala <--- não existe este label no script"));
  EXPECT_TRUE(TraceHas("ifloc= outra <--- script do local não existe"));
  Run("leste= x\nifles reg=,3,aberto\nifoes reg=,4,fechado");
  EXPECT_EQ(R(3), "aberto");
  // After leste= x, ifles runs its reg= and ifoes does not.
  EXPECT_EQ(R(4), "");
}

TEST_F(Locations, LinksFillTheirGroups) {
  std::string script;
  for (int i = 0; i < 21; ++i)
    script += "linktel= t" + std::to_string(i) + ",alvo" + std::to_string(i) + "\n";
  script += "linktel= sem pedido,,5,6";
  Run(script);
  // 21 tel links wrap the 20-slot group; the last link has no target, so it takes slot 1 with
  // cursor 0.
  EXPECT_EQ(main_window->screen.pointer.state.areas[0].request,
            "alvo20");  // the 21st reused area 0
  EXPECT_EQ(main_window->screen.pointer.state.areas[1].request, "");
  EXPECT_EQ(main_window->screen.pointer.state.areas[1].cursor, 0);
  EXPECT_EQ(main_window->screen.pointer.state.areas[0].cursor, 1);
  EXPECT_GT(main_window->screen.pointer.state.areas[1].width, 0);  // the text's extent
  Run("modo= 0\nlinktel= x,y");
  // Mode 0 rejects linktel with a trace instead of an error.
  EXPECT_TRUE(TraceHas("linktel=  <--- não funciona no modelo \"0\""));
}

// "linkson" with each group name turns on exactly that group's areas.
TEST_F(Locations, LinksSwitchWholeGroupsByName) {
  const struct {
    const char* name;
    int first, end;
  } cases[] = {{"", 0, 100},      {"tel", 0, 20},    {"md4", 0, 20},    {"fnc", 20, 40},
               {"pan", 40, 60},   {"md3", 60, 100},  {"vsr", 100, 120}, {"jn1", 120, 140},
               {"jn2", 140, 160}, {"jn3", 160, 180}, {"xyz", 0, 0}};
  for (const auto& c : cases) {
    // Every area is switched off first, so each case sees only what linkson turned on. An empty
    // name covers 0 to 99 and an unknown one covers nothing.
    for (int i = 0; i < AreaTable::kSize; ++i)
      main_window->screen.pointer.state.areas[i].active = false;
    Run(std::string("linkson ") + c.name);
    for (int i = 0; i < AreaTable::kSize; ++i)
      ASSERT_EQ(main_window->screen.pointer.state.areas[i].active, i >= c.first && i < c.end)
          << c.name << " at " << i;
  }
}

TEST_F(Locations, SwitchingGroupsAndPanelLinks) {
  Run("linktel= a,b\nlinkpainel= c,d\nlinksoff md4");
  // linksoff md4 turns off slot 0's group only, and the linkpainel area at 40 stays on.
  EXPECT_FALSE(main_window->screen.pointer.state.areas[0].active);
  EXPECT_TRUE(main_window->screen.pointer.state.areas[40].active);
  Run("norte= jardim\nifdir= norte,seta,10,10\nifdir= sul,seta");
  // ifdir makes a link at slot 20 to the exit's script, carrying the given text.
  EXPECT_EQ(main_window->screen.pointer.state.areas[20].request, "jardim");
  EXPECT_EQ(main_window->screen.pointer.state.areas[20].text, "seta");
  EXPECT_TRUE(TraceHas("sul <--- não existe movimento nesta direção"));
  main_window->config.Set(53, "");  // no visible panel: no panel links
  Run("ifdir= norte,seta,10,10");
  // Slot 20 stays inactive after the new run, so no panel link was made.
  EXPECT_FALSE(main_window->screen.pointer.state.areas[20].active);
}

TEST_F(Locations, FolderSwitch) {
  Run("setdir patgrf,figuras\nsetdir patadv");
  // The image folder gets a trailing slash; patadv with no folder sets the game folder to the
  // fixture's directory.
  EXPECT_EQ(main_window->game.image_folder, dir / "figuras/");
  EXPECT_EQ(main_window->game.game_folder, dir.path());
}

}  // namespace
}  // namespace velora
