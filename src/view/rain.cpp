#include "view/rain.h"

#include <algorithm>
#include <utility>

#include "platform/error.h"
#include "platform/picture_files.h"
#include "view/screen.h"

namespace velora {
namespace {

constexpr uint32_t kRgb = 0x00FFFFFFu;
constexpr uint32_t kMagenta = 0x00FF00FFu;

// Reads a BMP named from the game folder; false when it cannot be read.
bool ReadPicture(const std::string& path, Bitmap& into) {
  try {
    DecodeBmp(path, into);
    return true;
  } catch (const PlatformError&) {
    return false;
  }
}

// A frame row: the masked scene where the mask kept it, else a drop, else
// the scene.
void ComposeRow(uint32_t* frame, const uint32_t* scene, const uint32_t* drops,
                const uint32_t* masked, int width) {
  if (masked) {
    for (int x = 0; x < width; ++x) {
      const uint32_t under = (drops[x] & kRgb) == kMagenta ? scene[x] : drops[x];
      frame[x] = (masked[x] & kRgb) == kMagenta ? under : masked[x];
    }
  } else {
    for (int x = 0; x < width; ++x) frame[x] = (drops[x] & kRgb) == kMagenta ? scene[x] : drops[x];
  }
}

}  // namespace

Rain::Rain(Screen& screen)
    : screen_(screen),
      timer_(
          screen.services.idle.Add(kIntervalMs, /*only_while_active=*/false, [this] { Tick(); })) {}

Rain::~Rain() {
  screen_.services.idle.TurnOff(timer_);
}

bool Rain::On() const {
  return screen_.services.idle.IsOn(timer_);
}

void Rain::SetInterval(int milliseconds) {
  // An idle timer of 0 would tick at every pass and keep the loop spinning.
  interval_ms_ = std::max(milliseconds, 1);
  screen_.services.idle.SetInterval(timer_, interval_ms_);
}

void Rain::Stop() {
  screen_.services.idle.TurnOff(timer_);
}

bool Rain::LoadLayers(Size scene) {
  const std::string& folder = screen_.game.game_folder;
  Bitmap picture_read, mask_read;
  if (!ReadPicture(folder + picture, picture_read)) return false;
  masked_on_ = !mask.empty();
  if (masked_on_ && !ReadPicture(folder + mask, mask_read)) return false;
  snapshot_ = Bitmap(scene.width, scene.height);
  snapshot_.Draw(screen_.backings.scene, {0, 0});
  masked_ = snapshot_;
  if (masked_on_) masked_.DrawKeyed(mask_read, {0, 0}, kWhite);
  // The drops span the scene, see-through where the picture does not reach,
  // so that they wrap around the scene's height.
  drops_ = Bitmap(scene.width, scene.height);
  drops_.Fill(kColorKey);
  drops_.Draw(picture_read, {0, 0});
  return true;
}

bool Rain::Start() {
  const Size scene{screen_.controls.scene->Width(), screen_.controls.scene->Height()};
  if (picture.empty() || scene.width <= 0 || scene.height <= 0 || !LoadLayers(scene)) return false;
  fallen_ = 0;
  Bitmap& frame = screen_.controls.scene->Picture();
  if (frame.Dimensions() != scene) frame.SetSize(scene.width, scene.height);
  screen_.services.idle.TurnOn(timer_);
  return true;
}

void Rain::Tick() {
  Bitmap& frame = screen_.controls.scene->Picture();
  const int width = std::min(frame.Width(), snapshot_.Width());
  const int height = std::min(frame.Height(), snapshot_.Height());
  const int scene_height = snapshot_.Height();
  for (int y = 0; y < height; ++y) {
    const int drop_row = (y - fallen_ + scene_height) % scene_height;
    ComposeRow(frame.ScanLine(y), std::as_const(snapshot_).ScanLine(y),
               std::as_const(drops_).ScanLine(drop_row),
               masked_on_ ? std::as_const(masked_).ScanLine(y) : nullptr, width);
  }
  fallen_ =
      static_cast<int>(((int64_t{fallen_} + step) % scene_height + scene_height) % scene_height);
  if (screen_.settings.hud_on)
    frame.DrawKeyed(screen_.controls.hud_image->Picture(),
                    {screen_.settings.hud_x, screen_.settings.hud_y});
  screen_.presenter.Repaint(screen_.surfaces.Of(*screen_.controls.scene));
}

}  // namespace velora
