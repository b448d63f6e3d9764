/*
 * These tests cover the engine's HTML page mode, entered with modo= 2. Each script run writes
 * tmp.htm into the game folder and points one browser, made by the service on first use, at that
 * file. The fixture sets two configuration lines and lays out the screen. It adds two scripts that
 * write register 1, which shows which link request ran, and five objects, four of them in sala.
 * The tests compare the page with its exact text, follow addresses through the browser's
 * navigation callback, and check that a failed write is reported while the game goes on.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/browser.h"
#include "support/engine_fixture.h"

namespace velora {
namespace {

using testing::EngineTest;

class HtmlPageTest : public EngineTest {
 protected:
  HtmlPageTest() {
    main_window->config.Set(16, "12");
    main_window->config.Set(67, "B U");  // bold and underline
    // The layout is redone so that the configuration lines set above take effect before any test
    // runs.
    main_window->screen.LayOutForGameStart();
    WriteScript("abrir", "reg= 1,aberto");
    WriteScript("sair", "reg= 1,saiu");
    // Each object is a flat run of 8 strings: name, title, description, place, picture and three
    // empty fields. faca lies in mar, so the objects shown for sala leave it out.
    main_window->game.objects = {"lampada", "Lampada", "uma lampada", "sala", "l.bmp", "", "", "",
                                 "chave",   "Chave",   "uma chave",   "sala", "c.bmp", "", "", "",
                                 "mapa",    "Mapa",    "um mapa",     "sala", "m.bmp", "", "", "",
                                 "vela",    "Vela",    "uma vela",    "sala", "v.bmp", "", "", "",
                                 "faca",    "Faca",    "uma faca",    "mar",  "f.bmp", "", "", ""};
  }
  NullBrowser& Browser() {
    // A non-fatal check that exactly one browser exists; the last one made is returned anyway.
    EXPECT_EQ(services.browsers.made.size(), 1u) << "one browser, made on first use";
    return *services.browsers.made.back();
  }
  std::string Page() { return testing::ReadBytes(dir / "tmp.htm"); }
};

// The page uses CRLF line ends. Plain and linked pictures in the game folder are prefixed with the
// folder's URL, and links become Scp= requests. The ~ in the displayed text becomes &nbsp;, and
// the bold and underline tags stay open around the whole body.
TEST_F(HtmlPageTest, EveryPieceOfThePage) {
  Run("modo= 2\n"
      "msg+ <p>cru</p>\n"
      "msg= Abra @a caixa|abrir| agora\n"
      "'Veja @porta.gif|sair|\n#lnk,porta,a porta\n'\n"
      "linefeed\n"
      "tela= abre.bmp\n"
      "tela= abre.bmp,abrir\n"
      "showobj= lampada,tit,tel,,FF0000\n"
      "showobj= lampada,dsc\n"
      "showobj= lampada,shp,tel,left,,60,x\n"
      "display abre.bmp,tel,0,0,,,center\n"
      "display abre.bmp,tel,0,0,8,9,right\n"
      "display Ola~mundo,tel,0,0,,,14,00FF00,BiU\n"  // letters by position: bold, underline

      "dispobj= sala,tel,5,6,60,40,2\n"
      "linktel= abre.bmp,abrir,,,center\n"
      "linktel= Texto,abrir");
  const std::string url = main_window->game.game_folder_url;
  const std::string expected =
      "<!DOCTYPE html>\r\n"
      "<head>\r\n"
      "<title>Velora: Teste</title>\r\n"
      "<meta http-equiv=\"X-UA-Compatible\" content=\"ie=edge\">\r\n"
      "</head>\r\n"
      "<body bgcolor=#000080 text=#FFFFFF link=#FFFF00 vlink=#FF8000\r\n"
      " alink=#FFFF00 leftmargin=10 topmargin=0 marginwidth=0 marginheight=0 >\r\n"
      "<div style=\"margin-right:10px;\">\r\n"
      "<font face=\"Arial\" color=#FFFFFF style=\"font-size:18px; \"><b><u>\r\n"
      "<p>cru</p>\r\n"
      "Abra <a href=Scp=abrir>a caixa</a> agora\r\n"
      "Veja <a href=Scp=sair><img src=Teste/porta.gif border=0></a> <a href= " +
      url +
      "Scp=porta>a porta</a>\r\n"
      "<br>\r\n"
      "<img src=" +
      url +
      "abre.bmp width=200px border=0>\r\n"
      "<a href=Scp=abrir><img src=" +
      url +
      "abre.bmp width=200px border=0></a>\r\n"
      "<font color=#FF0000 style=\"font-size:1.3em; \">Lampada</font>\r\n"
      "uma lampada<br>\r\n"
      "<img src=" +
      url +
      "l.bmp width=60 height=180 border=0 align=left>\r\n"
      "<div align=center><img src=" +
      url +
      "abre.bmp width=4 height=4 border=0 ></div>\r\n"
      "<img src=" +
      url +
      "abre.bmp width=8 height=9 border=0 align=right>\r\n"
      "<font face=Arial color=#00FF00 style=\"font-Size:14px; "
      "\"><b><u>Ola&nbsp;mundo</u></b></font>\r\n"
      "<div style=\"width:60px; height:40px; position:absolute; top:6px; left:5px;\">\r\n"
      "<a href=Scp=lampada>\r\n"
      "<img src=" +
      url +
      "l.bmp width=30 height=30 border=0></a>\r\n"
      "<a href=Scp=chave>\r\n"
      "<img src=" +
      url +
      "c.bmp width=30 height=30 border=0></a>\r\n"
      "<a href=Scp=mapa>\r\n"
      "<img src=" +
      url +
      "m.bmp width=30 height=30 border=0></a>\r\n"
      "<br>\r\n"
      "<a href=Scp=vela>\r\n"
      "<img src=" +
      url +
      "v.bmp width=30 height=30 border=0></a>\r\n"
      "</div>\r\n"
      "<div align=center><a href=Scp=abrir><img src=" +
      url +
      "abre.bmp width=4 height=4 border=0></div></a>\r\n"
      "<font face=Arial color=#FFFFFF style=\"Font-Size:12\"><b><u><a href=Scp=abrir>Texto"
      "</u></b></font></a>\r\n"
      "</b></u>\r\n"
      "</font></div>\r\n"
      "</body>\r\n"
      "</html>\r\n";
  EXPECT_EQ(Page(), expected);
  // The browser is pointed at the written file, not handed the text.
  EXPECT_EQ(Browser().addresses.back(), "file://" + dir.path() + "tmp.htm");
}

TEST_F(HtmlPageTest, EnteringTheModeShowsABlankPageInTheBackgroundColour) {
  // Entering the mode gives the browser its HTML directly, with the background set by corfnd.
  Run("corfnd= 102030\nmodo= 2");
  EXPECT_EQ(Browser().html,
            "<!DOCTYPE html><head><title>Velora: Teste</title>"
            "<meta http-equiv=\"X-UA-Compatible\" content=\"ie=edge\"></head>"
            "<body  bgcolor=#102030 text=#FFFF00 link=#FFFF00 vlink=#FFFF00 alink=#FFFF00 "
            "leftmargin=0 topmargin=0 marginwidth=0 marginheight=0 ></body></html>");
  EXPECT_EQ(Browser().width, 220);  // lines 51 and 52, and a margin for the scroll bar
  EXPECT_EQ(Browser().height, 204);
  EXPECT_GE(Browser().focused, 1);
}

TEST_F(HtmlPageTest, NoBrowserUntilTheModeIsEntered) {
  Run("msg= ola\nmodo= 1");
  EXPECT_TRUE(services.browsers.made.empty());
}

TEST_F(HtmlPageTest, EveryRunRewritesThePage) {
  Run("modo= 2\nmsg+ um");
  // Deleting the file shows that the next script, which writes nothing to the page, still makes a
  // fresh file and sends the browser to it again.
  std::filesystem::remove(dir / "tmp.htm");
  Run("reg= 1,x");
  EXPECT_NE(Page().find("<title>"), std::string::npos);
  EXPECT_EQ(Page().find("um"), std::string::npos) << "a new page at each script start";
  EXPECT_EQ(Browser().addresses.size(), 2u);
}

TEST_F(HtmlPageTest, FollowedLinksRunTheirRequests) {
  Run("modo= 2");
  const struct {
    std::string address, ran;
  } cases[] = {
      {"file://" + dir.path() + "Scp=abrir", "aberto"},
      {"Scp=sair&Prm=x", "saiu"},
      {"file:///outro/lugar.htm", ""},   // no "Scp=": nothing runs
      {"file:///a/Scp=pagina.htm", ""},  // a page, not a request
      {"file:///a/Scp=nada", ""},        // a script that is not there
  };
  for (const auto& c : cases) {
    // Register 1 is cleared before each address, so an address that runs nothing leaves it empty.
    main_window->game.registers.SetValue(1, "");
    Browser().on_navigated(c.address);
    EXPECT_EQ(R(1), c.ran) << c.address;
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(HtmlPageTest, APageThatCannotBeWrittenIsReportedAndTheGameGoesOn) {
  // A directory in tmp.htm's place makes the write fail. Exactly one error naming the file is
  // expected, and the register is still saved to the game's file.
  std::filesystem::create_directory(dir / "tmp.htm");
  Run("modo= 2\nreg= 1,salvo");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("tmp.htm"), std::string::npos);
  EXPECT_NE(testing::ReadBytes(dir / "Teste.rgs").find("salvo"), std::string::npos);
}

TEST_F(HtmlPageTest, ParagraphsCutAtLineBreaks) {
  Run("modo= 2\nmsg= um\xA7"
      "dois tr\xEAs");
  const std::vector<std::string>& d = main_window->screen.pages.html.document;
  // The first 9 lines are the page's header, up to the opening font tag, and the last 4 close the
  // page. That leaves the lines the message made, in which the byte in the message became <br>.
  EXPECT_EQ(std::vector<std::string>(d.begin() + 9, d.end() - 4),
            (std::vector<std::string>{"", "um<br>dois tr\xEAs"}));
}

}  // namespace
}  // namespace velora
