// A game whose scripts compute, name and copy registers, call a subroutine,
// are interrupted by a click and ask for a delayed run.
#include <gtest/gtest.h>

#include "e2e/player_process.h"

namespace velora {
namespace {

using testing::ConfigLines;
using testing::TempDir;
using testing::WriteScript;

TEST(Scripts, ARunInterruptedByAClickAndADelayedRun) {
  TempDir dir;
  testing::WriteFixtureGame(dir.path());
  testing::WriteBmp(dir / "cena.bmp", 20, 10, std::vector<uint32_t>(200, 0x204060));
  WriteScript(dir, "start",
              {"clearnomeregs", "defreg 1,soma", "defreg 2,copia", "reg= $soma,40", "reg+ $soma,2",
               "copy $copia,$soma", "gosub :dobro", "reg= 10,#1", "tela= cena.bmp,clique",
               "pausa 600", "reg= 11,nao chega", "fim", ":dobro", "reg* $soma,2", "return"});
  WriteScript(dir, "clique", {"reg= 12,clicou", "recall 1,depois"});
  WriteScript(dir, "depois", {"reg= 13,depois rodou"});

  const auto run = testing::Play(dir, "dblclick 50 50\nwait 2000\nclick 60 60\nidle\nquit\n",
                                 {"--trace", dir / "trace.txt", "--manual-clock"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors.find("velora:"), std::string::npos) << run.errors;

  const auto registers = ConfigLines(dir / "Teste.rgs");
  ASSERT_EQ(registers.size(), 21u);
  EXPECT_EQ(registers[1], "84");
  EXPECT_EQ(registers[2], "42");
  EXPECT_EQ(registers[10], "84");
  EXPECT_EQ(registers[11], "");  // the click ended the interrupted run
  EXPECT_EQ(registers[12], "clicou");
  EXPECT_EQ(registers[13], "depois rodou");
  const auto names = ConfigLines(dir / "Teste.nrg");
  ASSERT_EQ(names.size(), 21u);
  EXPECT_EQ(names[1], "soma");
  EXPECT_EQ(names[2], "copia");

  const std::string trace = testing::ReadBytes(dir / "trace.txt");
  const size_t clique = trace.find("Executando script: clique.scp");
  const size_t depois = trace.find("Executando script: depois.scp");
  ASSERT_NE(clique, std::string::npos) << trace;
  ASSERT_NE(depois, std::string::npos) << trace;
  EXPECT_LT(trace.find("   8: tela= cena.bmp"), clique);
  EXPECT_LT(clique, depois);
  // The interrupted line's trace is handed when it returns, after the nested runs.
  EXPECT_LT(depois, trace.find("   9: pausa 600"));
  EXPECT_EQ(trace.find("nao chega"), trace.rfind("nao chega"));  // listed, never run
}

TEST(Scripts, AnErrorIsReportedAndThePlayerGoesOn) {
  TempDir dir;
  testing::WriteFixtureGame(dir.path());
  WriteScript(dir, "start", {"reg= 1,antes", "reg/ 1,0", "reg= 2,nunca"});
  const auto run = testing::Play(dir, "dblclick 50 50\nidle\nquit\n");
  ASSERT_EQ(run.status, 0);
  EXPECT_NE(run.errors.find("Division by zero"), std::string::npos) << run.errors;
  const auto registers = ConfigLines(dir / "Teste.rgs");
  EXPECT_EQ(registers[1], "antes");  // written at exit, as the registers stand
  EXPECT_EQ(registers[2], "");
}

}  // namespace
}  // namespace velora
