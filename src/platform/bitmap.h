#pragma once
// An off-screen picture with 24-bit colour semantics (stored 32 bits a pixel)
// and the drawing a canvas offers. Copies share pixels until one is written.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/font_spec.h"
#include "platform/geometry.h"

namespace velora {

// Pixels in a scan line are 0xFFRRGGBB.
constexpr uint32_t PixelFromColor(Color c) {
  return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr Color ColorFromPixel(uint32_t p) {
  return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}
constexpr uint32_t RgbPixel(uint8_t r, uint8_t g, uint8_t b) {
  return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

// The largest picture the player holds: sides up to 32768 pixels and 64 M
// pixels in all (256 MB), room for a 36-megapixel photo. Readers refuse a
// bigger picture; bitmaps and windows asked to be bigger are cut to it.
constexpr int kMaxPictureSide = 32768;
constexpr int64_t kMaxPicturePixels = int64_t{64} * 1024 * 1024;
constexpr bool PictureSizeFits(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}
struct PictureSize {
  int width, height;
};
// A size asked for, cut to the limit; a negative side becomes 0.
PictureSize ClampPictureSize(int64_t width, int64_t height);

class Bitmap {
 public:
  Bitmap();
  Bitmap(int width, int height);  // filled white, like a new bitmap
  Bitmap(const Bitmap&);
  Bitmap& operator=(const Bitmap&);
  Bitmap(Bitmap&&) noexcept;
  Bitmap& operator=(Bitmap&&) noexcept;
  ~Bitmap();

  int Width() const;
  int Height() const;
  Size Dimensions() const { return {Width(), Height()}; }
  bool IsEmpty() const;
  // Whether this bitmap and `other` hold the very same pixels: one was
  // copied from the other and neither was drawn on since.
  bool SharesPixelsWith(const Bitmap& other) const;
  // Whether every pixel has colour `c`; false for an empty bitmap.
  bool IsFilledWith(Color c) const;
  // Keeps the pixels that still fit; new pixels are white. Both return
  // whether the bitmap now has the size asked, not one cut to the limit.
  bool SetSize(int width, int height);
  void Clear();
  // A new size whose pixels the caller is about to write, all of them.
  bool AllocateUninitialized(int width, int height);

  uint32_t* ScanLine(int y);
  const uint32_t* ScanLine(int y) const;
  bool Contains(int x, int y) const;
  Color Pixel(int x, int y) const;  // outside: 0
  void SetPixel(int x, int y, Color c);

  // Every rectangle below may lie partly or wholly outside, or be inverted
  // or empty: only its part inside the bitmap is drawn.
  void Fill(Color c);
  void FillRect(const Rect& area, Color c);
  // Copies `source` with its top-left at `at`, clipped to this bitmap.
  void Draw(const Bitmap& source, Point at);
  // Copies the `part` of `source` to `at`; what lies outside either bitmap
  // is left alone.
  void DrawPart(const Bitmap& source, const Rect& part, Point at);
  // As Draw, but pixels of exactly `key` are skipped.
  void DrawKeyed(const Bitmap& source, Point at, Color key = kColorKey);
  // As DrawPart, but pixels of exactly `key` are skipped: tiles, sprites and
  // frames cut from a sheet, many times a frame.
  void DrawPartKeyed(const Bitmap& source, const Rect& part, Point at, Color key = kColorKey);
  // Moves what lies inside `area` by (dx, dy) within it; what would leave the
  // area is dropped, and what the move uncovers keeps its pixels.
  void ShiftArea(const Rect& area, int dx, int dy);
  void StretchDraw(const Bitmap& source, const Rect& place);
  // A loaded picture placed into a rectangle: as it is when it has the
  // rectangle's size, stretched otherwise; its `key` pixels are skipped.
  void StretchDrawKeyed(const Bitmap& source, const Rect& place, Color key = kColorKey);

  // Text, drawn without background. Extents are those of the font that draws.
  using Extent = Size;
  static Extent TextExtent(const std::string& text, const FontSpec& font);
  void DrawText(int x, int y, const std::string& text, const FontSpec& font);
  // Lines, outlines and fills as a Windows canvas draws them, never
  // antialiased. A 1-pixel line leaves out its last pixel; a wider pen has
  // round ends. Shapes take two corners in any order; their right and bottom
  // edges lie outside, and a wider pen is centred on the 1-pixel outline.
  void DrawLine(int x1, int y1, int x2, int y2, Color color, int width = 1);
  void MoveTo(int x, int y);
  void LineTo(int x, int y, Color color);  // with the pen's width, from its position
  void DrawRectangle(int x1, int y1, int x2, int y2, Color color, int pen_width);
  void DrawEllipse(int x1, int y1, int x2, int y2, Color color, int pen_width);
  // A rectangle outline with the pen inside the bounds, as a canvas draws it.
  void FrameRect(const Rect& area, Color color, int pen_width);
  // Fills with the brush the area joined edge to edge to (x, y) that has
  // that pixel's colour.
  void FloodFill(int x, int y);
  // Rows of runs of pixels not of `key`: the picture's shape, for a window.
  struct Run {
    int x, y, width;
  };
  std::vector<Run> OpaqueRuns(Color key) const;

  // Draws many texts and lines at once: one paint session, not one each.
  class Painter {
   public:
    explicit Painter(Bitmap& target);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    void DrawText(int x, int y, const std::string& text, const FontSpec& font);
    void DrawLine(int x1, int y1, int x2, int y2, Color color, int width = 1);

   private:
    struct State;
    std::unique_ptr<State> state_;
  };

  // What the canvas keeps from one drawing command to the next.
  struct Pen {
    int x = 0, y = 0;  // where LineTo starts
    int width = 1;
  };
  Pen pen;
  Color brush = kWhite;

  // The see-through colour that drawing this picture honours, when set.
  bool transparent = false;
  Color transparent_color = kColorKey;

  // Loads a BMP (or any format Qt reads). Throws PlatformError, leaving the
  // bitmap unchanged, when the file cannot be read as a picture.
  void LoadImageFile(const std::string& path);
  // A 24-bit BMP, written whole or not at all, as every game file is.
  // Throws PlatformError when it cannot be written.
  void SaveBmp(const std::string& path) const;

  struct Impl;
  Impl& impl() { return *impl_; }
  const Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace velora
