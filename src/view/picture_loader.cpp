// LoadPicture: every picture the player shows comes through here.
#include "platform/error.h"
#include "platform/picture_files.h"
#include "platform/services.h"
#include "script/text.h"
#include "view/screen.h"

namespace velora {

namespace {

// A picture that cannot be read stays as it was; the trace says why.
void LoadOrKeep(void (*decode)(const std::string&, Bitmap&), const std::string& path,
                Bitmap& picture, GameFileReader& files) {
  try {
    decode(path, picture);
  } catch (const PlatformError& error) {
    files.Trace(std::string("picture not read: ") + error.what());
  }
}

// Each format test stands alone: a path holding two of the substrings is
// loaded twice and the later load wins. A PNG error reaches the caller.
void LoadByName(const std::string& path, Bitmap& picture, GameFileReader& files) {
  if (Contains(path, ".png")) {
    Bitmap decoded;
    DecodePng(path, decoded);
    picture = decoded;
  }
  if (Contains(path, ".jpg")) LoadOrKeep(DecodeJpeg, path, picture, files);
  if (Contains(path, ".bmp")) LoadOrKeep(DecodeBmp, path, picture, files);
  if (Contains(path, ".gif")) LoadOrKeep(DecodeGif, path, picture, files);
}

}  // namespace

void Screen::LoadPicture(const std::string& name, ImageControl& target) {
  ImageControl* into = &target;
  Bitmap* backing = nullptr;
  if (name.empty()) {
    target.ClearPicture();
  } else {
    // A surface drawn on a backing bitmap gets the picture there, keyed.
    const Surface* surface = surfaces.Find(target);
    if (surface && surface->HasBacking()) {
      backing = surface->canvas;
      into = controls.staging;
    }
    LoadByName(files.Picture(name), into->Picture(), files);
    if (surface && into == &target)
      presenter.Present(*surface);
    else
      into->Invalidate();
  }
  services.pump().Pump();
  Bitmap& staged = controls.staging->Picture();
  staged.transparent = true;
  staged.transparent_color = kColorKey;
  if (backing) backing->DrawKeyed(staged, {0, 0});
}

// The arcade window's loaders read from the game folder, ask no server and
// skip the staging image: the key goes onto the target itself.
void Screen::LoadArcadePicture(const std::string& name, ImageControl& target) {
  if (name.empty()) {
    target.ClearPicture();
  } else {
    LoadByName(game.game_folder + name, target.Picture(), files);
  }
  services.pump().Pump();
  target.SetTransparent(true);
  target.Picture().transparent_color = kColorKey;
  target.Invalidate();
}

void Screen::LoadArcadePicture(const std::string& name, Bitmap& target) {
  if (!name.empty()) LoadByName(game.game_folder + name, target, files);
  services.pump().Pump();
  target.transparent = true;
  target.transparent_color = kColorKey;
}

}  // namespace velora
