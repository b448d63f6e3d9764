// The game checker on small broken games, each with what it must say.
#include "app/game_check.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_registry.h"
#include "arcade/arcade_commands.h"
#include "script/scramble.h"
#include "support/fixtures.h"

namespace velora {
namespace {

using testing::TempDir;
using testing::WriteBytes;

// Puts CRLF after each line, the last included, so {"a","b"} becomes "a\r\nb\r\n".
std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// One parameter case: a description, files written over the fixture game, configuration overrides,
// and the exact findings expected.
struct BrokenGame {
  const char* what;
  std::vector<std::pair<std::string, std::vector<std::string>>> files;  // replace the fixture's
  // Pairs of zero-based configuration line and value, passed to WriteFixtureGame; the checker
  // reports them one-based, so 5 shows as "Teste.ini:6".
  std::vector<std::pair<int, std::string>> config;
  // Compared as a whole vector, so both count and order matter.
  std::vector<std::string> findings;
};

class GameCheck : public ::testing::TestWithParam<BrokenGame> {};

// Each case starts from a fresh fixture game in its own temporary folder.
TEST_P(GameCheck, SaysExactlyWhatIsWrong) {
  const BrokenGame& game = GetParam();
  TempDir dir;
  testing::WriteFixtureGame(dir.path(), game.config);
  for (const auto& [file, lines] : game.files) {
    // Creates folders such as "fotos" for paths that have them, before the file is written.
    std::filesystem::create_directories(std::filesystem::path(dir / file).parent_path());
    WriteBytes(dir / file, CrLf(lines));
  }
  const CommandTable main = BuildCommandTable();
  // The arcade command table is passed alongside the main one, so mini-game scripts and the
  // scripts they switch to are checked against its words.
  EXPECT_EQ(CheckGame({dir.path(), "Teste"}, main, ArcadeCommands()), game.findings);
}

// The expectation for a game in which the checker must find nothing wrong.
const std::vector<std::string> kNothing;

// The expected lists show several rules. Labels match by exact case, so "Fim" is reported while
// "fim" is found. Request parameters after "&" are ignored. Register references such as "#3" and
// "$volta" go unchecked. Script names match whatever their case. Findings come ordered by file and
// then by line, as with fase.scp, jogo.scp and then start.scp.
INSTANTIATE_TEST_SUITE_P(
    Games, GameCheck,
    ::testing::Values(
        BrokenGame{"the fixture as it is", {}, {}, kNothing},
        BrokenGame{"unknown words, in capitals too",
                   {{"start.scp", {"msg= ola", "fazer isto", "GOTO fim", ":fim"}}},
                   {},
                   {"start.scp:2: unknown command 'fazer'", "start.scp:3: unknown command 'GOTO'"}},
        BrokenGame{"labels: exact, first argument of goto, third of ifreg=, gosub's colon",
                   {{"start.scp",
                     {"goto fim", "goto Fim", "ifreg= 1,2,sai&Prm=1", "ifreg# 1,2,falta",
                      "gosub :sub", "gosub :fim", ": sai", ":fim", ":sai"}}},
                   {},
                   {"start.scp:2: label 'Fim' not found", "start.scp:4: label 'falta' not found",
                    "start.scp:5: label 'sub' not found"}},
        BrokenGame{"register references are known only when the line runs",
                   {{"start.scp", {"goto #3", "goto $volta", "script $onde", "tela= #2"}}},
                   {},
                   kNothing},
        BrokenGame{
            "scripts: letter case as the player finds them, parameters dropped",
            {{"Sala.scp", {"msg= sala"}},
             {"start.scp",
              {"script sala", "script SALA&Prm=2", "gosub quarto", "script porta&Prm=1",
               "retscp @xvlt", "ifmodo= 1,nada"}}},
            {},
            {"start.scp:3: script 'quarto' not found", "start.scp:4: script 'porta' not found",
             "start.scp:6: label 'nada' not found"}},
        BrokenGame{
            "pictures and sounds: case, backslash, text that names no picture",
            {{"fotos/Cena.bmp", {"x"}},
             {"toque.wav", {"x"}},
             {"start.scp",
              {"tela= FOTOS\\cena.bmp", "tela= falta.jpg", "playsnd Toque.wav", "playsnd sino.wav",
               "play off", "shape= Ola,1,1", "linktel= porta.png,sala"}}},
            {},
            {"start.scp:2: picture 'falta.jpg' not found",
             "start.scp:4: sound 'sino.wav' not found",
             "start.scp:7: picture 'porta.png' not found", "start.scp:7: script 'sala' not found"}},
        BrokenGame{"exits: a scrambled place will do, an alias is not checked",
                   {{"sala.scx", EncodeScrambled({"msg= sala"})},
                    {"start.scp", {"norte= sala", "sul= @norte", "leste= porao&Prm=1"}}},
                   {},
                   {"start.scp:3: exit to 'porao' has no script"}},
        BrokenGame{"a paragraph's lines are text up to its closing quote",
                   {{"start.scp",
                     {"'Era uma vez", "fazer nada", "o fim' e mais", "'uma linha'", "fazer"}}},
                   {},
                   {"start.scp:5: unknown command 'fazer'"}},
        BrokenGame{"mini-games and the scripts they switch to take the arcade's words",
                   {{"start.scp", {"tessel jogo,0,0,100,100", "ifplot 1,1,1,x", "tessel off"}},
                    {"jogo.scp", {"ifplot 1,1,1,fim", "ifplot 1,1,1,nada", ":fim", "script fase"}},
                    {"fase.scp", {"plot 1,1", "cleardir"}}},
                   {},
                   {"fase.scp:2: unknown mini-game command 'cleardir'",
                    "jogo.scp:2: label 'nada' not found", "start.scp:2: unknown command 'ifplot'"}},
        BrokenGame{
            "typed commands' scripts: lines of text, a bar and a request",
            {{"cmds.scp",
              {"/ OLHAR|nada", "OLHAR|olhar", "SAIR|@norte", "ABRIR| porta&Prm=1", "sem barra"}},
             {"olhar.scp", {"scriptcmd= outros", "defcom= nenhum"}},
             {"outros.scp", {"LER|livro"}}},
            {{17, "cmds"}},
            {"cmds.scp:4: script 'porta' not found", "olhar.scp:2: script 'nenhum' not found",
             "outros.scp:1: script 'livro' not found"}},
        BrokenGame{"configuration lines",
                   {},
                   {{5, "-1"}, {11, "abc"}, {18, "zz"}, {26, "7"}, {49, "20"}},
                   {"Teste.ini:6: register count -1 is out of range 0 to 1000000",
                    "Teste.ini:12: window width 'abc' is not a number",
                    "Teste.ini:19: background colour 'zz' is not a colour",
                    "Teste.ini:27: display mode 7 is out of range 0 to 4",
                    "Teste.ini:50: text box width 20 is out of range 21 to 32768"}}),
    [](const ::testing::TestParamInfo<BrokenGame>& info) {
      // Names each case by its position, game0 for the first, since the descriptions hold spaces
      // and commas.
      return "game" + std::to_string(info.index);
    });

TEST(GameCheckScrambled, ReadsScrambledScriptsAndReportsOnesThatCannotBeRead) {
  TempDir dir;
  testing::WriteFixtureGame(dir.path());
  WriteBytes(dir / "cifrado.scx", CrLf(EncodeScrambled({"msg= ola", "goto nada"})));
  // A single line that the checker cannot read as a scrambled script.
  WriteBytes(dir / "torto.scx", CrLf({"12"}));
  const CommandTable main = BuildCommandTable();
  const std::vector<std::string> findings =
      CheckGame({dir.path(), "Teste"}, main, ArcadeCommands());
  // Asserted first, so the indexing below stays within the list.
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0], "cifrado.scx:2: label 'nada' not found");
  // Only the prefix is fixed; the reason after it comes from the reader.
  EXPECT_TRUE(findings[1].starts_with("torto.scx:1: cannot be read: ")) << findings[1];
}

}  // namespace
}  // namespace velora
