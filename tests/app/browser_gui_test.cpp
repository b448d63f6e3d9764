// The HTML page in the real browser, offscreen: followed "Scp=" links run
// their requests, the player's clicks take web links to the desktop's
// browser, and the page reads no file of the machine but its pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <filesystem>

#include "app/command_registry.h"
#include "app/runner.h"
#include "platform/application.h"
#include "platform/browser.h"
#include "platform/qt_bridge.h"
#include "support/engine_fixture.h"
#include "support/gui_pump.h"

namespace velora {
namespace {

using testing::WriteBytes;

// Where web links lead; the desktop's browser is asked, not the page.
const std::string kWeb = "http://127.0.0.1:9/";
// The pictures' colours, as the page shows them.
constexpr Color kGreen = 0x00FF00, kRed = 0x0000FF, kBlue = 0xFF0000;

class RealBrowser : public ::testing::Test {
 protected:
  RealBrowser() {
    testing::WriteFixtureGame(dir.path());
    WriteBytes(dir / "lido.scp", "reg= 1,lido\r\n");
    WriteBytes(dir / "fim.scp", "reg= 1,fim\r\n");
    main_window =
        std::make_unique<testing::TestWindow>(GameLocation{dir.path(), "Teste"}, services);
    main_window->StartGame();
    engine = std::make_unique<Interpreter>(main_window->script, main_window->game, *main_window,
                                           table, trace);
    runner = std::make_unique<ScriptRunner>(*main_window, *engine,
                                            [this](const std::string& e) { errors.push_back(e); });
    main_window->AttachRunner(*runner);
    main_window->screen.window.Show();
  }

  // Shows a page of HTML lines, as a script's run does.
  void ShowPage(const std::vector<std::string>& lines) {
    std::string script = "modo= 2\r\n";
    for (const std::string& line : lines) script += "msg+ " + line + "\r\n";
    WriteBytes(dir / "t.scp", script);
    runner->RunRequest("t", -1);
  }
  bool Ran(const std::string& script) {
    return testing::GuiPump().PumpUntil(
        [&] { return main_window->game.registers.Value(1) == script; }, 60'000);
  }
  Color PagePixel(int x, int y) {
    return main_window->screen.controls.display_area->Page("2")->Grab().Pixel(x, y);
  }
  QWidget* PageWidget() {
    return main_window->screen.controls.display_area->Page("2")->impl().widget;
  }
  // A press and release of the left button, as a hand gives them.
  void ClickPage(int x, int y) {
    QWidget* page = PageWidget();
    QWidget* target = page->childAt(x, y);
    ASSERT_NE(target, nullptr);
    const QPoint at = target->mapFrom(page, QPoint(x, y));
    const QPoint global = target->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
  }
  // A key pressed and let go in the page.
  void PressOnPage(int key) {
    QWidget* target = PageWidget()->childAt(20, 20);
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
  }
  // A block a click can find, at a place of the page.
  static std::string Block(const std::string& link, int top) {
    return "<a " + link + " style=\"position:absolute; left:0px; top:" + std::to_string(top) +
           "px; width:200px; height:40px; display:block;\">link</a>";
  }

  testing::TempDir dir;
  NullServices null{testing::GuiPump()};
  std::vector<std::string> said, opened, errors;
  std::unique_ptr<BrowserMaker> browsers =
      MakeWebEngineBrowsers([this](const std::string& s) { said.push_back(s); }, VELORA_MODULE_DIR,
                            [this](const std::string& address) { opened.push_back(address); });
  Services services{null.clock, null.audio,   null.http,   null.idle,
                    *browsers,  null.pointer, null.random, ""};
  CommandTable table = BuildCommandTable();
  TraceSink trace;
  std::unique_ptr<testing::TestWindow> main_window;
  std::unique_ptr<Interpreter> engine;
  std::unique_ptr<ScriptRunner> runner;
};

TEST_F(RealBrowser, AFollowedRequestLinkRunsItsRequest) {
  // The page follows its own link as it loads, as a click would.
  ShowPage({"<a id=l href=Scp=lido&Prm=x>abrir</a>",
            "<script>document.getElementById('l').click()</script>"});
  EXPECT_TRUE(Ran("lido"));
  EXPECT_EQ(main_window->script.request_params.prm, "x");
  EXPECT_TRUE(said.empty()) << said.front();
  EXPECT_TRUE(errors.empty());
}

// Other players' notes and web replies are written into the page as they
// are, scripts and all; what a script reads comes back in a request.
TEST_F(RealBrowser, APageReadsNoFileOfTheMachineNorOfTheGame) {
  testing::TempDir elsewhere;
  WriteBytes(elsewhere / "secret.txt", "SEGREDO-DE-FORA");
  WriteBytes(dir / "notas.txt", "SEGREDO-DO-JOGO");
  const std::string outside = "file://" + elsewhere.path() + "secret.txt";
  ShowPage({
      "<iframe id=f src=" + outside + "></iframe>",
      "<script>",
      "function Read(address) {",
      "  try {",
      "    var request = new XMLHttpRequest();",
      "    request.open('GET', address, false);",
      "    request.send();",
      "    return request.responseText;",
      "  } catch (e) { return ''; }",
      "}",
      "window.addEventListener('load', function() {",
      "  var got = Read('" + outside + "') + Read('notas.txt');",
      "  try { got += document.getElementById('f').contentDocument.body.innerText; } catch (e) {}",
      "  document.title = got;",
      "  location.href = 'Scp=lido&Prm=[' + encodeURIComponent(got) + ']';",
      "});",
      "</script>",
  });
  ASSERT_TRUE(Ran("lido"));
  EXPECT_EQ(main_window->script.request_params.prm, "[]");
}

TEST_F(RealBrowser, AScriptSendsThePlayerNowhereWithoutAClick) {
  const std::string attempts[] = {
      "location.href = '" + kWeb + "carregando';",  // while the page loads
      "setTimeout(function() { location.href = '" + kWeb + "depois'; }, 0);",
      "window.open('" + kWeb + "janela');",
      "document.getElementById('web').click();",
      "document.getElementById('janela').click();",
      "document.getElementById('formulario').submit();",
  };
  for (const std::string& attempt : attempts) {
    main_window->game.registers.SetValue(1, "");
    opened.clear();
    ShowPage({"<a id=web href=" + kWeb + "web>web</a>",
              "<a id=janela href=" + kWeb + "nova target=_blank>janela</a>",
              "<form id=formulario action=" + kWeb + "formulario></form>", "<script>",
              "window.addEventListener('load', function() { " + attempt + " });",
              "setTimeout(function() { location.href = 'Scp=fim'; }, 1500);", "</script>"});
    EXPECT_TRUE(Ran("fim")) << attempt << ": the page stays";
    EXPECT_TRUE(opened.empty()) << attempt << " opened " << opened.front();
  }
}

TEST_F(RealBrowser, LinksThePlayerFollowsStillGoWhereTheyPoint) {
  ShowPage({Block("id=tecla href=" + kWeb + "tecla", 0), Block("href=" + kWeb + "web", 50),
            Block("href= " + kWeb + "nova target=_blank", 100),  // as "url" writes it
            Block("href=Scp=lido", 150),
            "<script>document.getElementById('tecla').focus()</script>"});
  PressOnPage(Qt::Key_Return);
  EXPECT_TRUE(testing::GuiPump().PumpUntil([&] { return opened.size() == 1; }, 30'000));
  ClickPage(20, 70);
  EXPECT_TRUE(testing::GuiPump().PumpUntil([&] { return opened.size() == 2; }, 30'000));
  ClickPage(20, 120);
  EXPECT_TRUE(testing::GuiPump().PumpUntil([&] { return opened.size() == 3; }, 30'000));
  EXPECT_EQ(opened, (std::vector<std::string>{kWeb + "tecla", kWeb + "web", kWeb + "nova"}));
  ClickPage(20, 170);
  EXPECT_TRUE(Ran("lido"));
}

TEST_F(RealBrowser, ThePageShowsTheGamesPicturesAndNoOthers) {
  testing::TempDir elsewhere;
  testing::WriteBmp(dir / "verde.bmp", 8, 8, std::vector<uint32_t>(64, 0x00FF00));
  std::filesystem::create_directory(dir / "Teste");
  testing::WriteBmp(dir / "Teste/vermelho.bmp", 8, 8, std::vector<uint32_t>(64, 0xFF0000));
  testing::WriteBmp(elsewhere / "azul.bmp", 8, 8, std::vector<uint32_t>(64, 0x0000FF));
  const auto at = [](int left) {
    return " style=\"position:absolute; left:" + std::to_string(left) +
           "px; top:0px; width:40px; height:40px;\">";
  };
  ShowPage({"<img src=" + main_window->game.game_folder_url + "verde.bmp" + at(0),
            "<img src=Teste/vermelho.bmp" + at(50),  // as a picture's link label
            "<img src=file://" + elsewhere.path() + "azul.bmp" + at(100)});
  const auto colour_at = [&](int x) { return PagePixel(x, 20); };
  EXPECT_TRUE(testing::GuiPump().PumpUntil(
      [&] { return colour_at(20) == kGreen && colour_at(70) == kRed; }, 30'000))
      << std::hex << colour_at(20) << " " << colour_at(70);
  testing::GuiPump().PumpUntil([] { return false; },
                               500);  // time for a picture that should not come
  EXPECT_NE(colour_at(120), kBlue);
}

// The blank page is an HTML text with no file behind it.
TEST_F(RealBrowser, TheBlankPageShowsItsColour) {
  ShowPage({});
  main_window->screen.pages.html.ShowBlankPage("0000FF");
  EXPECT_TRUE(testing::GuiPump().PumpUntil([&] { return PagePixel(20, 20) == kBlue; }, 30'000))
      << std::hex << PagePixel(20, 20);
}

}  // namespace
}  // namespace velora
