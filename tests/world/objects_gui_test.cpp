/*
 * Exercises object commands against a small in-memory object table whose records are eight lines
 * each, read through RecordLine with kPlace and kTitle. The fixture puts two records named chave
 * in different places and keeps a separate name list, so the tests show which record each command
 * reaches. Commands run through Run. Their failures show as trace lines checked with TraceHas,
 * while reload failures reach the errors list.
 */
#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "world/object_table.h"

namespace velora {
namespace {

using testing::EngineTest;

class Objects : public EngineTest {
 protected:
  Objects() {
    // Table order: chave, lanterna, chave (a second of the same name), mapa.
    main_window->game.objects = {
        "chave",    "Chave",    "uma chave",    "sala",  "chave.bmp", "t1", "", "",
        "lanterna", "Lanterna", "uma lanterna", "sala",  "l.bmp",     "",   "", "",
        "chave",    "Outra",    "outra chave",  "cofre", "",          "",   "", "",
        "mapa",     "Mapa",     "um mapa",      "jog",   "",          "",   "", ""};
    main_window->game.object_names = {"chave", "chave", "lanterna", "mapa"};
    main_window->game.current_location = "sala";
  }
  const std::string& Place(int object) {
    return RecordLine(main_window->game.objects, object, kPlace);
  }
};

TEST_F(Objects, PropertiesActOnTheFirstOfTwoNames) {
  // Reads of chave reach the first record, the one in sala.
  Run("getobj= 1,chave,dsc\ngetlocobj= 2,chave\nreg= 3,antes\ngetobj= 3,chave,xyz\ngetobj= "
      "4,nada,dsc");
  EXPECT_EQ(R(1), "uma chave");
  EXPECT_EQ(R(2), "sala");
  EXPECT_EQ(R(3), "antes");  // an unknown key leaves the register
  EXPECT_TRUE(TraceHas("getobj= 3chave,antes"));
  EXPECT_TRUE(TraceHas("getobj= 4nada <--- objeto não existe"));
  // @pos becomes the current location, sala, and setnomobj writes the location into lanterna's
  // title line.
  Run("setlocobj= chave,@pos\nsetnomobj= lanterna,loc\nsetobj= mapa,,x\nsetobj= nada,dsc,x");
  EXPECT_EQ(Place(0), "sala");
  EXPECT_EQ(RecordLine(main_window->game.objects, 1, kTitle), "sala");
  EXPECT_TRUE(TraceHas("mapa <--- não informou a propriedade"));
  EXPECT_TRUE(TraceHas("nada <--- este objeto não existe!"));
}

TEST_F(Objects, TakingDroppingAndTests) {
  // pegaobj moves only the first chave to jog; posic then changes the location to patio, where
  // soltaobj puts the lanterna.
  Run("pegaobj chave\ntem? chave,a\nreg= 1,no\n:a\nposic= patio\nsoltaobj lanterna\naquitem? "
      "lanterna,b\nreg= 2,no\n:b");
  EXPECT_EQ(Place(0), "jog");
  EXPECT_EQ(Place(2), "cofre");  // the second "chave" stays
  EXPECT_EQ(Place(1), "patio");
  EXPECT_EQ(R(1), "");
  EXPECT_EQ(R(2), "");
  Run("ifobj= mapa,jog,c\nreg= 3,no\n:c\nifobj# mapa,jog,d\nreg= 4,no\n:d\ntemos? nada,e");
  EXPECT_EQ(R(3), "");
  // ifobj= jumps because mapa is in jog, and ifobj# does not.
  EXPECT_EQ(R(4), "no");
  EXPECT_TRUE(TraceHas("temos? nada, <--- objeto não existe"));
}

TEST_F(Objects, CountsAndSentences) {
  main_window->game.objects[8 + 3] = "sala";   // lanterna
  main_window->game.objects[16 + 3] = "sala";  // the second chave
  Run("conta sala,1\nconta vazio,2\nlstobj 3,sala\nlstobj 4,jog\nlstobj 5,vazio");
  // With lanterna and the second chave moved in, three records sit in sala.
  EXPECT_EQ(R(1), "3");
  EXPECT_EQ(R(2), "0");
  // The list runs from the last record back to the first, joined by commas with e before the last
  // item, and ends in a period; an empty place gives an empty string.
  EXPECT_EQ(R(3), "outra chave, uma lanterna e uma chave.");
  EXPECT_EQ(R(4), "um mapa.");
  EXPECT_EQ(R(5), "");
}

// Links are written as the shown page writes them; pages without links list none.
TEST_F(Objects, LinkListsAsThePageWritesLinks) {
  const struct {
    DisplayMode mode;
    const char* list;
  } cases[] = {
      {DisplayMode::kScene, "@um mapa|mapa|."},
      {DisplayMode::kMonitor, "@um mapa|mapa|."},
      {DisplayMode::kHtml, "<a href=Scp=mapa>um mapa</a>."},
      {DisplayMode::kTextPage, ""},
      {DisplayMode::kTextBox, ""},
  };
  for (const auto& c : cases) {
    main_window->screen.SetDisplayMode(c.mode);
    // Register 6 is preset so that the empty result for text page and text box shows the register
    // was overwritten.
    main_window->game.registers.SetValue(6, "antes");
    Run("lstobjlnk 6,jog");
    EXPECT_EQ(R(6), c.list) << DisplayModeText(c.mode);
  }
}

TEST_F(Objects, MovingEverythingWithItsTrace) {
  const struct {
    const char* line;
    const char* description;
  } cases[] = {
      // The keywords are replaced first, so "jog" to "@pos" reads as into an object.
      {"tiratudo jog,@pos", "tiratudo jog,sala  <- objetos colocados pelo jogador no objeto sala."},
      {"tiratudo sala,cofre", " <- objetos em sala que serão colocados em cofre."},
      {"tiratudo cofre,jog", "tiratudo cofre,jog "},
      {"tiratudo", " <--- não informou \"de\" onde"},
      {"tiratudo jog", " <--- não informou \"para\" onde"},
  };
  for (const auto& c : cases) {
    Run(c.line);
    EXPECT_TRUE(TraceHas(c.description)) << c.line;
  }
  // The three moves chain jog into sala, sala into cofre, then cofre into jog, so every record
  // ends in jog.
  for (int object = 0; object < 3; ++object) EXPECT_EQ(Place(object), "jog") << object;
  EXPECT_TRUE(TraceHas("  chave lanterna "));  // the moved objects, on a line of their own
}

TEST_F(Objects, CurrentObject) {
  Run("objeto= lanterna\ngetultobj= 1\nobjeto= nada");
  // An unknown name leaves the current object as lanterna.
  EXPECT_EQ(main_window->game.current_object, "lanterna");
  EXPECT_EQ(R(1), "lanterna");
  EXPECT_TRUE(TraceHas("objeto= nada <--- objeto não existe"));
  // An empty name tests the current object.
  Run("temos? ,f\nreg= 2,no\n:f");
  EXPECT_EQ(R(2), "no");  // the lanterna lies in the room
}

TEST_F(Objects, ReloadFromObjectFiles) {
  testing::WriteBytes(dir / "chave.obj",
                      "chave\r\nNova\r\nnova\r\nsotao\r\n\r\n\r\n\r\n\r\nextra\r\n");
  testing::WriteBytes(dir / "lanterna.obj", "lanterna\r\nL\r\nl\r\nsala\r\n\r\n\r\n\r\n\r\n");
  testing::WriteBytes(dir / "mapa.obj", "mapa\r\nM\r\nm\r\njog\r\n\r\n\r\n\r\n\r\n");
  // Both records named chave take the file's title.
  Run("reset objs,chave");
  EXPECT_EQ(RecordLine(main_window->game.objects, 0, kTitle), "Nova");
  EXPECT_EQ(RecordLine(main_window->game.objects, 1, kTitle),
            "Nova");  // every position named chave
  Run("reset objs");
  // A full reload gives four records of eight lines and writes the same 32 lines to Teste.obx.
  EXPECT_EQ(main_window->game.objects.size(), 32u);
  EXPECT_EQ(testing::ConfigLines(dir / "Teste.obx").size(), 32u);
  std::remove((dir / "mapa.obj").c_str());
  Run("reset objs,todos\nreg= 1,nunca");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("mapa.obj"), std::string::npos);
  // The missing file raises one error and ends the run, so reg= 1 never runs.
  EXPECT_EQ(main_window->game.objects.size(), 24u);  // the objects read before the missing one
  EXPECT_EQ(R(1), "");
}

}  // namespace
}  // namespace velora
