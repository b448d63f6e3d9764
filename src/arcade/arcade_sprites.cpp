// What moves: sprites with their frames, delays and collision boxes; the
// animation strip with its pixel-exact hit test; and the background
// picture shown through a window that scrolls as its source moves.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "arcade/arcade_piece_commands.h"
#include "script/arguments.h"
#include "script/command_table.h"
#include "script/game_file_reader.h"
#include "script/text.h"

namespace velora {
namespace {

// A real number written with "." before its decimals; `fallback` when it
// is none or not finite.
double RealOr(const std::string& text, double fallback) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value)
             ? value
             : fallback;
}

// A product of game numbers to the nearest whole pixel, held within reach.
int64_t Whole(double value) {
  constexpr double kFar = 1e15;
  return static_cast<int64_t>(std::clamp(std::round(value), -kFar, kFar));
}

// The `part` of `source` drawn keyed over `place` of the screen buffer:
// copied when the sizes match, else cut and stretched. What lies beyond the
// source is left out.
void DrawCut(ArcadeWindow& arcade, const Bitmap& source, const Rect& part, const Rect& place) {
  if (place.Dimensions() == part.Dimensions())
    return arcade.screen_buffer.DrawPartKeyed(source, part, place.TopLeft());
  if (part.IsEmpty() || place.IsEmpty()) return;
  Bitmap& cut = arcade.staging;
  cut.AllocateUninitialized(part.width, part.height);
  cut.Fill(kColorKey);
  cut.DrawPart(source, part, {0, 0});
  arcade.screen_buffer.StretchDrawKeyed(cut, place);
}

// ---- sprites

void LoadSprite(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  const std::string number = std::to_string(arcade.pieces.sprites.size() + 1);
  const std::string name = OrDefault(line.Value(1), "spt" + number);
  const std::string file = OrDefault(line.Value(2), "spt" + number + ".gif");
  const int frames = std::max(NumberArg(line, 3, 1, 1), 1);
  const Rect box{NumberArg(line, 4, -1, -1), NumberArg(line, 5, -1, -1), NumberArg(line, 6, -1, -1),
                 NumberArg(line, 7, -1, -1)};
  // A delay below one draw is one draw.
  const int delay = std::max(NumberArg(line, 8, 0, 1), 0);
  // The picture is read first: events run while it loads, and may add
  // sprites.
  const bool with_file = arcade.PictureExists(file);
  Bitmap strip;
  if (with_file) arcade.LoadPicture(file, strip);
  Sprite* sprite = arcade.pieces.FindSprite(name);
  if (!sprite) {
    sprite = &arcade.pieces.sprites.emplace_back();
    sprite->name = name;
    sprite->delay = sprite->countdown = delay;
  }
  if (!with_file) return;
  Sprite& s = *sprite;
  s.strip = std::move(strip);
  s.strip_width = s.strip.Width();
  s.frame_height = s.strip.Height();
  // The box's corner places the sprite too.
  s.x = box.left;
  s.y = box.top;
  s.frame = 0;
  s.frames = frames;
  s.scale = 1.0;
  s.delay = s.countdown = delay;
  s.box = {box.left == -1 ? 0 : box.left, box.top == -1 ? 0 : box.top,
           box.width == -1 ? s.FrameWidth() : box.width,
           box.height == -1 ? s.frame_height : box.height};
}

// Draws the current frame, then counts the delay down: the frame advances
// when it runs out.
void DrawSprite(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  Sprite* sprite = arcade.pieces.FindSprite(line.Value(1));
  if (!sprite) return;
  Sprite& s = *sprite;
  s.x = NumberArg(line, 2, s.x, 0);
  s.y = NumberArg(line, 3, s.y, 0);
  if (const std::string frame = line.Value(4); !frame.empty()) s.frame = ReadIntOr(frame, 0);
  if (const std::string scale = line.Value(5); !scale.empty()) s.scale = RealOr(scale, 1.0);
  const int width = s.FrameWidth();
  const Rect part{ClampCoordinate(int64_t{s.frame} * width), 0, width, s.frame_height};
  const Rect place{s.x, s.y, ClampCoordinate(Whole(width * s.scale)),
                   ClampCoordinate(Whole(s.frame_height * s.scale))};
  DrawCut(arcade, s.strip, part, place);
  if (--s.countdown >= 1) return;
  s.countdown = s.delay;
  s.frame = s.frame >= s.frames - 1 ? 0 : s.frame + 1;
}

struct Box {
  int64_t left, top, width, height;
};
Box CollisionBox(const Sprite& s) {
  return {Whole(s.box.left * s.scale + s.x), Whole(s.box.top * s.scale + s.y),
          Whole(s.box.width * s.scale), Whole(s.box.height * s.scale)};
}

// Boxes that only touch collide.
void Collide(Interpreter& line) {
  ArcadePieces& pieces = PiecesOf(line);
  const Sprite* first = pieces.FindSprite(line.Value(1));
  const Sprite* second = pieces.FindSprite(line.Value(2));
  if (!first || !second) return;
  const Box a = CollisionBox(*first), b = CollisionBox(*second);
  line.JumpIf(a.left + a.width >= b.left && b.left + b.width >= a.left &&
                  a.top + a.height >= b.top && b.top + b.height >= a.top,
              line.args[3]);
}

// ---- the animation strip

// A new picture is read only when its name changes.
void LoadStrip(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  AnimationStrip& strip = arcade.pieces.strip;
  const std::string name = line.Value(1);
  const int count = std::max(NumberArg(line, 2, 1, 1), 1);
  const std::string direction = line.Value(3);
  if (name != strip.name) {
    if (!arcade.PictureExists(name)) return;
    arcade.LoadPicture(name, strip.picture);
    strip.name = name;
  }
  strip.count = count;
  strip.vertical = direction == "v" || direction == "V" || direction == "vertical";
  const Size whole = strip.picture.Dimensions();
  strip.frame = strip.vertical ? Size{whole.width, whole.height / count}
                               : Size{whole.width / count, whole.height};
}

void DrawStripFrame(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  const AnimationStrip& strip = arcade.pieces.strip;
  const int k = NumberArg(line, 1, 0, -1);
  if (k < 0 || k >= strip.count) return;
  const Size frame = strip.frame;
  const Rect place{NumberArg(line, 2, 0, 0), NumberArg(line, 3, 0, 0),
                   NumberArg(line, 4, frame.width, frame.width),
                   NumberArg(line, 5, frame.height, frame.height)};
  const Point start = strip.FrameStart(k);
  DrawCut(arcade, strip.picture, {start.x, start.y, frame.width, frame.height}, place);
}

// A picture names the strip to load; a number, the frame to draw.
void Frame(Interpreter& line) {
  if (IsPictureName(line.Value(1))) return LoadStrip(line);
  DrawStripFrame(line);
}

// The point (x, y) against frame k drawn at (fx, fy): a jump when it falls
// on a pixel that is not magenta. A point off the strip reads no colour,
// which is not magenta either.
void HitsFrame(Interpreter& line) {
  const AnimationStrip& strip = PiecesOf(line).strip;
  const int x = NumberArg(line, 1, 0, 0), y = NumberArg(line, 2, 0, 0);
  const int k = NumberArg(line, 3, 0, 0);
  const int fx = NumberArg(line, 4, 0, 0), fy = NumberArg(line, 5, 0, 0);
  const std::string label = line.args[6];
  if (label.empty()) return;
  const Point start = strip.FrameStart(k);
  const int64_t px = int64_t{x} - fx + start.x, py = int64_t{y} - fy + start.y;
  const Bitmap& picture = strip.picture;
  const bool on_strip = px >= 0 && py >= 0 && px < picture.Width() && py < picture.Height();
  const Color colour =
      on_strip ? picture.Pixel(static_cast<int>(px), static_cast<int>(py)) : kInvalidColor;
  line.JumpIf(colour != kColorKey, label);
}

// ---- the background

// The source rectangle of the background copied opaquely to (x, y) of the
// screen buffer, enlarged by the zoom; a new picture is read only when its
// name changes.
void Background(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  ArcadePieces& pieces = arcade.pieces;
  const std::string name = line.Value(1);
  const int x = NumberArg(line, 2, 0, 1), y = NumberArg(line, 3, 0, 1);
  const int width = NumberArg(line, 4, 100, 100), height = NumberArg(line, 5, 100, 100);
  const Rect part{NumberArg(line, 6, 0, 0), NumberArg(line, 7, 0, 0), width, height};
  if (!IsPictureName(name)) return;
  if (name != pieces.background_name) {
    if (!arcade.PictureExists(name)) return;
    arcade.LoadPicture(name, pieces.background);
    pieces.background.transparent = false;
    pieces.background_name = name;
  }
  if (arcade.zoom == 1.0) return arcade.screen_buffer.DrawPart(pieces.background, part, {x, y});
  // Enlarged: only what the picture has is cut and stretched to where it
  // lands.
  const Rect from = part.ClippedTo(pieces.background.Dimensions());
  if (from.IsEmpty()) return;
  Bitmap& cut = arcade.staging;
  cut.AllocateUninitialized(from.width, from.height);
  cut.DrawPart(pieces.background, from, {0, 0});
  arcade.screen_buffer.StretchDraw(
      cut, {arcade.Zoomed(ClampCoordinate(int64_t{x} + from.left - part.left)),
            arcade.Zoomed(ClampCoordinate(int64_t{y} + from.top - part.top)),
            arcade.Zoomed(from.width), arcade.Zoomed(from.height)});
}

}  // namespace

void RegisterArcadeSpriteCommands(CommandTable& table) {
  table.Add({"loadsprite"}, LoadSprite);
  table.Add({"sprite"}, DrawSprite);
  table.Add({"collsprite"}, Collide);
  table.Add({"frame", "frame="}, Frame);
  table.Add({"bateu?", "iftransp="}, HitsFrame);
  table.Add({"fundo", "fundo="}, Background);
}

}  // namespace velora
