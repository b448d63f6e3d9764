// The map page: pieces revealed onto the map and saved, the saved map read
// back, the view and the marker where scripts put them, excerpts that open
// the map, and the pointer on the map and the marker.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "support/engine_fixture.h"

namespace velora {
namespace {

constexpr Color kGrey = 0x808080, kGreen = 0x00FF00;  // BBGGRR, grey and green alike

class Map : public testing::EngineTest {
 protected:
  Map() {
    main_window->screen.window.Show();   // the map's scroll box lays out as it shows
    main_window->config.Set(97, "120");  // the map page's height
    testing::WriteBmp(dir / "base.bmp", 400, 300, std::vector<uint32_t>(400 * 300, 0x808080));
    // A green piece with a magenta corner that stays unpainted.
    std::vector<uint32_t> piece(4 * 3, 0x00FF00);
    piece[0] = 0xFF00FF;
    testing::WriteBmp(dir / "sala.bmp", 4, 3, piece);
    testing::WriteBmp(dir / "voce.bmp", 6, 6, std::vector<uint32_t>(36, 0x0000FF));
  }
  MapView& map() { return main_window->screen.map; }
  const Bitmap& MapPicture() { return map().picture->Picture(); }
};

TEST_F(Map, PiecesAreRevealedSavedAndReadBack) {
  Run("loadmap= base.bmp,mapa.bmp\naddmap= 10,20,sala.bmp,mapa.bmp");
  EXPECT_EQ(MapPicture().Width(), 400);
  EXPECT_EQ(MapPicture().Pixel(10, 20), kGrey);  // the magenta corner
  EXPECT_EQ(MapPicture().Pixel(11, 20), kGreen);
  EXPECT_EQ(MapPicture().Pixel(13, 22), kGreen);
  EXPECT_EQ(MapPicture().Pixel(14, 22), kGrey);
  ASSERT_TRUE(GameFileExists(dir / "mapa.bmp"));

  map().picture->ClearPicture();
  Run("loadmap= base.bmp,mapa.bmp");
  EXPECT_EQ(MapPicture().Pixel(11, 20), kGreen);  // the saved map, not the base
  EXPECT_EQ(map().save_file, "mapa.bmp");

  Run("reset mapa,mapa.bmp\nloadmap= base.bmp,mapa.bmp");
  EXPECT_EQ(MapPicture().Pixel(11, 20), kGrey);
}

TEST_F(Map, SaveFilesAndMissingPieces) {
  testing::WritePng(dir / "velho.png",
                    {2, 2, 6, 8, {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255}});
  Run("loadmap= base.bmp,velho.png");
  EXPECT_EQ(map().save_file, "mapa.bmp");       // a name without ".bmp" is not kept
  EXPECT_EQ(MapPicture().Pixel(1, 1), kGreen);  // but is read
  Run("loadmap= base.bmp\naddmap= 1,1,falta.bmp,mapa.bmp\naddmap= 1,1,sala.bmp");
  EXPECT_TRUE(TraceHas("addmap= 1,1,falta.bmp <--- arquivo não encontrado"));
  EXPECT_FALSE(GameFileExists(dir / "mapa.bmp"));  // no file named, none written
  EXPECT_EQ(MapPicture().Pixel(2, 1), kGreen);
}

// "display" onto the map draws as onto any picture, magenta left out or
// stretched to the size asked for, and writes the map to its save file.
TEST_F(Map, PicturesDisplayedOnTheMapAreSavedWithIt) {
  struct Case {
    const char* display;
    std::vector<std::pair<int, int>> green, grey;
  };
  const Case cases[] = {
      {"display sala.bmp,map,10,20", {{11, 20}, {13, 22}}, {{10, 20}, {14, 22}, {11, 23}}},
      {"display= sala.bmp,map,100,50,8,6", {{102, 50}, {107, 55}}, {{101, 51}, {108, 55}}},
      {"display sala.bmp,map", {{1, 0}, {3, 2}}, {{0, 0}, {4, 0}}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir / "salvo.bmp");
    Run(std::string("loadmap= base.bmp,salvo.bmp\n") + c.display);
    Bitmap saved;
    ASSERT_NO_THROW(saved.LoadImageFile(dir / "salvo.bmp")) << c.display;
    const Bitmap* pictures[] = {&MapPicture(), &saved};
    for (const Bitmap* map : pictures) {
      for (const auto& [x, y] : c.green) EXPECT_EQ(map->Pixel(x, y), kGreen) << c.display;
      for (const auto& [x, y] : c.grey) EXPECT_EQ(map->Pixel(x, y), kGrey) << c.display;
    }
  }
}

TEST_F(Map, NothingButPicturesIsDisplayedOnTheMap) {
  Run("loadmap= base.bmp,salvo.bmp\ndisplay falta.bmp,map,1,1\ndisplay ola,map,1,1");
  EXPECT_TRUE(TraceHas("falta.bmp <--- arquivo inexistente!"));
  EXPECT_FALSE(TraceHas("indicou o local"));
  EXPECT_FALSE(GameFileExists(dir / "salvo.bmp"));
  EXPECT_EQ(MapPicture().Pixel(1, 1), kGrey);
  EXPECT_TRUE(errors.empty());
}

// With no picture the marker is not there: nothing shows, nothing takes a click.
TEST_F(Map, TheMarkerIsThereOnlyWithAPicture) {
  Run("loadmap= base.bmp\nshowmap= on");
  EXPECT_FALSE(map().marker->Visible());
  Run("voce= falta.bmp\nshowmap= on");
  EXPECT_FALSE(map().marker->Visible());
  Run("voce= voce.bmp\nshowmap= on");
  EXPECT_TRUE(map().marker->Visible());
}

TEST_F(Map, ShownWithTheMarkerAndViewLastStored) {
  Run("loadmap= base.bmp\nvoce= voce.bmp\nposmap= 5,6,30,40\nshowmap= on");
  EXPECT_TRUE(TraceHas("posmap= 5,6,30,40"));
  EXPECT_EQ(main_window->screen.controls.display_area->PageName(), "Mapa");
  EXPECT_FALSE(main_window->screen.controls.command_line->Visible());
  EXPECT_EQ(main_window->screen.controls.display_area->Height(), 120);
  EXPECT_EQ(map().box->ScrollX(), 30);
  EXPECT_EQ(map().box->ScrollY(), 40);
  EXPECT_EQ(map().marker->Left(), 5);  // in the box's view
  EXPECT_EQ(map().marker->Top(), 6);
  const Bitmap shot = map().box->Grab();
  EXPECT_EQ(shot.Pixel(5 + 2, 6 + 2), 0xFF0000u);  // the marker's red, BBGGRR
  // It stays on its spot of the map as the map scrolls.
  map().box->ScrollTo(30 + 3, 40 + 4);
  EXPECT_EQ(map().marker->Left(), 5 - 3);
  EXPECT_EQ(map().marker->Top(), 6 - 4);
  EXPECT_EQ(map().box->Grab().Pixel(2 + 2, 2 + 2), 0xFF0000u);

  Run("showmap= on,,70,x");
  EXPECT_EQ(map().marker->Left(), 70);
  EXPECT_EQ(map().marker->Top(), 0);  // not a number: 0

  Run("showmap= off");
  EXPECT_EQ(main_window->screen.controls.display_area->PageName(), "1");
  EXPECT_TRUE(main_window->screen.controls.command_line->Visible());
  EXPECT_EQ(main_window->screen.controls.display_area->Height(), 200);
  Run("showmap= talvez");
  EXPECT_EQ(main_window->screen.controls.display_area->PageName(), "1");
}

TEST_F(Map, ExcerptsCopyTheMapAndOpenIt) {
  Run("loadmap= base.bmp\naddmap= 10,20,sala.bmp\ndefpicmap= xyz,1,1,1,1");
  EXPECT_TRUE(TraceHas("defpicmap= xyz <--- local inexistente"));
  Run("defpicmap= tel,50,60,30,20\npicmap= 0,10");
  const Bitmap& scene = main_window->screen.backings.scene;
  EXPECT_EQ(scene.Pixel(50 + 11, 60 + 10), kGreen);  // map (11, 20)
  EXPECT_EQ(scene.Pixel(50 + 10, 60 + 10), kGrey);
  EXPECT_EQ(scene.Pixel(79, 79), kGrey);
  EXPECT_NE(scene.Pixel(80, 79), kGrey);
  const AreaTable& areas = main_window->screen.pointer.state.areas;
  EXPECT_EQ(areas[0].request, "picFmap");
  EXPECT_EQ(areas[0].width, 30);
  EXPECT_TRUE(areas[0].active);

  main_window->screen.backings.scene.Fill(0);
  std::string script = "defpicmap= tel,50,60,30,20\n";
  for (int i = 0; i < 21; ++i) script += "picmap=\n";
  Run(script);  // the last origin again; the twenty-first excerpt takes area 0 again
  EXPECT_EQ(main_window->screen.backings.scene.Pixel(50 + 11, 60 + 10), kGreen);
  EXPECT_EQ(areas[19].request, "picFmap");
  EXPECT_NE(areas[20].request, "picFmap");
}

// A release on an excerpt of the backdrop opens the map; another closes it
// and puts back what it found.
TEST_F(Map, ABackdropExcerptTogglesTheMapPage) {
  Run("loadmap= base.bmp\ndefpicmap= pan,5,5,40,30\npicmap= 0,0");
  ImageControl& backdrop = *main_window->screen.controls.backdrop;
  const int height = main_window->screen.controls.display_area->Height();
  for (const char* expected : {"Mapa", "1"}) {
    main_window->screen.pointer.Move(backdrop, testing::LeftAt(10, 10));
    main_window->screen.pointer.Down(backdrop, testing::LeftAt(10, 10));
    main_window->screen.pointer.Up(backdrop, testing::LeftAt(10, 10));
    EXPECT_EQ(main_window->screen.controls.display_area->PageName(), expected);
    EXPECT_EQ(main_window->screen.controls.command_line->Visible(), std::string(expected) == "1");
  }
  EXPECT_EQ(main_window->screen.controls.display_area->Height(), height);
}

TEST_F(Map, DraggingTheMapAndLeavingByTheMarker) {
  WriteScript("volta", "reg= 3,voltou");
  main_window->game.return_script = "volta";
  Run("loadmap= base.bmp\nvoce= voce.bmp\nposmap= 5,5,100,100\nshowmap= on");
  ImageControl& picture = *map().picture;
  picture.on_mouse_down(testing::LeftAt(150, 150));
  picture.on_mouse_move(testing::LeftAt(160, 153));  // to the right and down
  EXPECT_EQ(map().box->ScrollX(), 90);
  EXPECT_EQ(map().box->ScrollY(), 97);
  picture.on_mouse_up(testing::LeftAt(160, 153));
  picture.on_mouse_move(testing::LeftAt(180, 180));  // no drag any more
  EXPECT_EQ(map().box->ScrollX(), 90);

  ImageControl& marker = *map().marker;
  const int left = marker.Left(), top = marker.Top();
  marker.on_mouse_down(testing::LeftAt(2, 2));
  marker.on_mouse_move(testing::LeftAt(7, 4));
  EXPECT_EQ(marker.Left(), left + 5);
  EXPECT_EQ(marker.Top(), top + 2);
  marker.on_mouse_up(testing::LeftAt(7, 4));
  EXPECT_EQ(main_window->screen.controls.display_area->PageName(), "1");
  EXPECT_EQ(R(3), "voltou");
}

}  // namespace
}  // namespace velora
