#include "platform/bitmap.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <QStaticText>
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/bitmap_spans.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/qt_bridge.h"
#include "platform/text_codec.h"

namespace velora {

QString QtText(std::string_view win1252) {
  const std::string utf8 = Win1252ToUtf8(win1252);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString QtPath(std::string_view path) {
  const std::string real = ResolveGamePath(path);
  return QString::fromUtf8(real.data(), static_cast<qsizetype>(real.size()));
}

PictureSize ClampPictureSize(int64_t width, int64_t height) {
  PictureSize size{static_cast<int>(std::clamp<int64_t>(width, 0, kMaxPictureSide)),
                   static_cast<int>(std::clamp<int64_t>(height, 0, kMaxPictureSide))};
  if (int64_t{size.width} * size.height > kMaxPicturePixels)
    size.height = static_cast<int>(kMaxPicturePixels / size.width);
  return size;
}

Bitmap::Bitmap() : impl_(std::make_unique<Impl>()) {}
Bitmap::Bitmap(int width, int height) : Bitmap() {
  SetSize(width, height);
}
Bitmap::Bitmap(const Bitmap& other)
    : pen(other.pen),
      brush(other.brush),
      transparent(other.transparent),
      transparent_color(other.transparent_color),
      impl_(std::make_unique<Impl>(*other.impl_)) {}
Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this != &other) {
    *impl_ = *other.impl_;
    pen = other.pen;
    brush = other.brush;
    transparent = other.transparent;
    transparent_color = other.transparent_color;
  }
  return *this;
}
Bitmap::Bitmap(Bitmap&& other) noexcept : Bitmap() {
  *this = std::move(other);
}
Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  std::swap(impl_->image, other.impl_->image);
  pen = other.pen;
  brush = other.brush;
  transparent = other.transparent;
  transparent_color = other.transparent_color;
  return *this;
}
Bitmap::~Bitmap() = default;

int Bitmap::Width() const {
  return impl_->image.width();
}
int Bitmap::Height() const {
  return impl_->image.height();
}
bool Bitmap::IsEmpty() const {
  return impl_->image.isNull();
}
bool Bitmap::SharesPixelsWith(const Bitmap& other) const {
  // The key names the pixel buffer and changes with every write to it.
  return impl_->image.cacheKey() == other.impl_->image.cacheKey();
}
bool Bitmap::IsFilledWith(Color c) const {
  if (IsEmpty()) return false;
  const uint32_t pixel = PixelFromColor(c);
  const uint32_t* first = ScanLine(0);
  const auto same = [pixel](uint32_t p) { return (p | 0xFF000000u) == pixel; };
  if (!std::all_of(first, first + Width(), same)) return false;
  // The other rows only need to match the first, byte for byte.
  const size_t row_bytes = sizeof(uint32_t) * static_cast<size_t>(Width());
  for (int y = 1; y < Height(); ++y)
    if (std::memcmp(ScanLine(y), first, row_bytes) != 0) return false;
  return true;
}

bool Bitmap::SetSize(int width, int height) {
  const PictureSize size = ClampPictureSize(width, height);
  if (size.width == 0 || size.height == 0) {
    impl_->image = QImage();
  } else if (size.width != Width() || size.height != Height()) {
    QImage sized(size.width, size.height, QImage::Format_RGB32);
    sized.fill(Qt::white);
    if (!IsEmpty() && !sized.isNull()) {
      QPainter p(&sized);
      p.drawImage(0, 0, impl_->image);
    }
    impl_->image = std::move(sized);
  }
  return Width() == std::max(width, 0) && Height() == std::max(height, 0);
}

void Bitmap::Clear() {
  impl_->image = QImage();
}

bool Bitmap::AllocateUninitialized(int width, int height) {
  const PictureSize size = ClampPictureSize(width, height);
  if (size.width == 0 || size.height == 0) {
    impl_->image = QImage();
  } else if (size.width != Width() || size.height != Height() || !impl_->image.isDetached()) {
    impl_->image = QImage(size.width, size.height, QImage::Format_RGB32);
  }
  return Width() == std::max(width, 0) && Height() == std::max(height, 0);
}

uint32_t* Bitmap::ScanLine(int y) {
  return reinterpret_cast<uint32_t*>(impl_->image.scanLine(y));
}
const uint32_t* Bitmap::ScanLine(int y) const {
  return reinterpret_cast<const uint32_t*>(impl_->image.constScanLine(y));
}

bool Bitmap::Contains(int x, int y) const {
  return x >= 0 && y >= 0 && x < Width() && y < Height();
}

Color Bitmap::Pixel(int x, int y) const {
  const QImage& image = impl_->image;
  if (!image.valid(x, y)) return 0;
  return ColorFromPixel(reinterpret_cast<const uint32_t*>(image.constScanLine(y))[x]);
}

void Bitmap::SetPixel(int x, int y, Color c) {
  if (!Contains(x, y)) return;
  ScanLine(y)[x] = PixelFromColor(c);
}

void Bitmap::Fill(Color c) {
  if (IsEmpty()) return;
  // Every pixel is overwritten: a shared picture is left to its other owner
  // rather than copied first.
  if (!impl_->image.isDetached()) impl_->image = QImage(impl_->image.size(), impl_->image.format());
  impl_->image.fill(PixelFromColor(c));
}

namespace {

// Where `source` placed at (x, y) lands in `target`, and the source pixel
// that lands at the span's top-left.
struct Overlap {
  Rect to;
  int sx, sy;
};
Overlap Clip(const Bitmap& source, Point at, const Bitmap& target) {
  const Rect to = Inside(at.x, at.y, source.Width(), source.Height(), target);
  return {to, static_cast<int>(to.left - int64_t{at.x}), static_cast<int>(to.top - int64_t{at.y})};
}

}  // namespace

void Bitmap::FillRect(const Rect& area, Color c) {
  FillSpan(*this, area.ClippedTo(Dimensions()), c);
}

void Bitmap::Draw(const Bitmap& source, Point at) {
  if (at == Point{} && source.Dimensions() == Dimensions()) {
    impl_->image = source.impl_->image;  // every pixel replaced: share until written
    return;
  }
  const Overlap o = Clip(source, at, *this);
  for (int row = 0; row < o.to.height; ++row) {
    const uint32_t* from = source.ScanLine(o.sy + row) + o.sx;
    std::copy(from, from + o.to.width, ScanLine(o.to.top + row) + o.to.left);
  }
}

void Bitmap::DrawPart(const Bitmap& source, const Rect& part, Point at) {
  // The rectangle cut to the source, then placed and cut to this bitmap.
  const Rect from = part.ClippedTo(source.Dimensions());
  const Rect to = Inside(int64_t{at.x} + from.left - part.left, int64_t{at.y} + from.top - part.top,
                         from.width, from.height, *this);
  const int64_t shift_x = int64_t{part.left} - at.x, shift_y = int64_t{part.top} - at.y;
  // Every pixel is replaced: pixels shared with a shown picture are left to
  // it rather than copied first.
  if (to == Rect{0, 0, Width(), Height()} && &source != this)
    AllocateUninitialized(Width(), Height());
  for (int row = to.top; row < to.Bottom(); ++row) {
    const uint32_t* line = source.ScanLine(static_cast<int>(row + shift_y)) + (to.left + shift_x);
    std::copy(line, line + to.width, ScanLine(row) + to.left);
  }
}

namespace {

// Where the `part` of a source placed at `at` lands in `target`, and how far
// source pixels lie from the target's: the part cut to the source, then to
// the target.
struct PartOverlap {
  Rect to;
  int64_t shift_x, shift_y;  // source pixel = target pixel + shift
};
PartOverlap ClipPart(const Bitmap& source, const Rect& part, Point at, const Bitmap& target) {
  const Rect from = part.ClippedTo(source.Dimensions());
  return {Inside(int64_t{at.x} + from.left - part.left, int64_t{at.y} + from.top - part.top,
                 from.width, from.height, target),
          int64_t{part.left} - at.x, int64_t{part.top} - at.y};
}

}  // namespace

void Bitmap::DrawPartKeyed(const Bitmap& source, const Rect& part, Point at, Color key) {
  const PartOverlap o = ClipPart(source, part, at, *this);
  if (o.to.IsEmpty()) return;
  const uint32_t key_pixel = PixelFromColor(key);
  const Rows rows(*this);
  const uint32_t* first = source.ScanLine(0);
  const ptrdiff_t stride = source.Height() > 1 ? source.ScanLine(1) - first : 0;
  for (int row = o.to.top; row < o.to.Bottom(); ++row) {
    const uint32_t* from = first + (row + o.shift_y) * stride + (o.to.left + o.shift_x);
    uint32_t* to = rows[row] + o.to.left;
    // A select rather than a skipped store, so that the loop vectorises.
    for (int i = 0; i < o.to.width; ++i) {
      const uint32_t p = from[i];
      to[i] = (p | 0xFF000000u) == key_pixel ? to[i] : p;
    }
  }
}

void Bitmap::ShiftArea(const Rect& area, int dx, int dy) {
  const Rect inside = area.ClippedTo(Dimensions());
  // The part of the area that receives pixels from inside the area.
  const Rect to =
      inside.Intersected({ClampCoordinate(int64_t{inside.left} + dx),
                          ClampCoordinate(int64_t{inside.top} + dy), inside.width, inside.height});
  if (to.IsEmpty()) return;
  const Rows rows(*this);
  const auto move_row = [&](int row) {
    // Rows may overlap themselves sideways: memmove.
    std::memmove(rows[row] + to.left, rows[row - dy] + (to.left - dx),
                 sizeof(uint32_t) * static_cast<size_t>(to.width));
  };
  // Rows are walked away from where they move to, so none is read after
  // it was written.
  if (dy > 0) {
    for (int row = static_cast<int>(to.Bottom()) - 1; row >= to.top; --row) move_row(row);
  } else {
    for (int row = to.top; row < to.Bottom(); ++row) move_row(row);
  }
}

void Bitmap::DrawKeyed(const Bitmap& source, Point at, Color key) {
  const Overlap o = Clip(source, at, *this);
  const uint32_t key_pixel = PixelFromColor(key);
  for (int row = 0; row < o.to.height; ++row) {
    const uint32_t* from = source.ScanLine(o.sy + row) + o.sx;
    uint32_t* to = ScanLine(o.to.top + row) + o.to.left;
    for (int i = 0; i < o.to.width; ++i) {
      if ((from[i] | 0xFF000000u) != key_pixel) to[i] = from[i];
    }
  }
}

namespace {

// Draws `image` stretched over a rectangle of positive size: the toolkit is
// given only the part inside the bitmap and the part of the image that
// lands there, whatever the rectangle's coordinates.
void StretchInto(Bitmap& target, const QImage& image, const Rect& place) {
  const Rect to = place.ClippedTo(target.Dimensions());
  if (to.IsEmpty()) return;
  const double scale_x = double(image.width()) / place.width,
               scale_y = double(image.height()) / place.height;
  const QRectF from((to.left - double(place.left)) * scale_x,
                    (to.top - double(place.top)) * scale_y, to.width * scale_x,
                    to.height * scale_y);
  QPainter p(&target.impl().image);
  p.drawImage(QRectF(to.left, to.top, to.width, to.height), image, from);
}

}  // namespace

void Bitmap::StretchDraw(const Bitmap& source, const Rect& place) {
  if (source.IsEmpty() || IsEmpty() || place.IsEmpty()) return;
  if (place.Dimensions() == source.Dimensions()) return Draw(source, place.TopLeft());
  StretchInto(*this, source.impl_->image, place);
}

Bitmap::Extent Bitmap::TextExtent(const std::string& text, const FontSpec& font) {
  // Scripts draw the same words again at every run: shaping is the cost.
  static std::unordered_map<std::string, int> widths;
  std::string key = font.face;
  key += '\0' + std::to_string(font.size) + char('0' + font.bold + 2 * font.italic) + '\0' + text;
  const QFontMetrics& metrics = QtFontMetrics(font);
  auto found = widths.find(key);
  if (found == widths.end()) {
    if (widths.size() > 8192) widths.clear();
    found = widths.emplace(std::move(key), metrics.horizontalAdvance(QtText(text))).first;
  }
  return {found->second, metrics.height()};
}

namespace {

// Laid-out text, kept: scripts draw the same words at every run.
const QStaticText& StaticText(const std::string& text, const FontSpec& font) {
  static std::unordered_map<std::string, QStaticText> laid_out;
  std::string key = font.face;
  key += '\0' + std::to_string(font.size) +
         char('0' + font.bold + 2 * font.italic + 4 * font.underline) + '\0' + text;
  auto found = laid_out.find(key);
  if (found == laid_out.end()) {
    if (laid_out.size() > 4096) laid_out.clear();
    QStaticText prepared(QtText(text));
    prepared.setTextFormat(Qt::PlainText);
    prepared.prepare(QTransform(), QtFont(font));
    found = laid_out.emplace(std::move(key), std::move(prepared)).first;
  }
  return found->second;
}

}  // namespace

struct Bitmap::Painter::State {
  explicit State(Bitmap& target) : target(target) {}
  Bitmap& target;
  QPainter painter;
  FontSpec font;  // the one set last
  bool font_set = false;
};

Bitmap::Painter::Painter(Bitmap& target) : state_(std::make_unique<State>(target)) {
  if (!target.IsEmpty()) state_->painter.begin(&target.impl().image);
}

Bitmap::Painter::~Painter() = default;

void Bitmap::Painter::DrawText(int x, int y, const std::string& text, const FontSpec& font) {
  QPainter& p = state_->painter;
  if (!p.isActive()) return;
  const QFont& qfont = QtFont(font);
  const FontSpec& last = state_->font;
  if (!state_->font_set || last.face != font.face || last.size != font.size ||
      last.bold != font.bold || last.italic != font.italic || last.underline != font.underline)
    p.setFont(qfont);
  state_->font = font;
  state_->font_set = true;
  const QStaticText& laid_out = StaticText(text, font);
  const QSizeF size = laid_out.size();
  const QRect device = p.window();
  if (x >= device.width() || y >= device.height() || x + size.width() <= 0 ||
      y + size.height() <= 0)
    return;  // wholly outside: the toolkit never sees far-off coordinates
  p.setPen(QtColor(font.color));
  p.drawStaticText(x, y, laid_out);
}

// Lines are drawn by our own rasteriser, straight into the pixels the
// painter paints on.
void Bitmap::Painter::DrawLine(int x1, int y1, int x2, int y2, Color color, int width) {
  state_->target.DrawLine(x1, y1, x2, y2, color, width);
}

void Bitmap::DrawText(int x, int y, const std::string& text, const FontSpec& font) {
  Painter(*this).DrawText(x, y, text, font);
}

void Bitmap::FrameRect(const Rect& area, Color color, int pen_width) {
  FrameSpan(*this, area.left, area.top, area.width, area.height, color, pen_width);
}

void FrameSpan(Bitmap& bitmap, int64_t x, int64_t y, int64_t width, int64_t height, Color color,
               int pen_width) {
  if (bitmap.IsEmpty() || pen_width <= 0 || width <= 0 || height <= 0) return;
  const int64_t right = x + width, bottom = y + height;
  const int64_t across = std::min<int64_t>(pen_width, height),
                down = std::min<int64_t>(pen_width, width);
  FillSpan(bitmap, Inside(x, y, width, across, bitmap), color);
  FillSpan(bitmap, Inside(x, bottom - across, width, across, bitmap), color);
  FillSpan(bitmap, Inside(x, y, down, height, bitmap), color);
  FillSpan(bitmap, Inside(right - down, y, down, height, bitmap), color);
}

std::vector<Bitmap::Run> Bitmap::OpaqueRuns(Color key) const {
  std::vector<Run> runs;
  const uint32_t key_pixel = PixelFromColor(key);
  // The sizes read once: the rows are walked pixel by pixel.
  const int width = Width(), height = Height();
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = ScanLine(y);
    for (int x = 0; x < width;) {
      if ((row[x] | 0xFF000000u) == key_pixel) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < width && (row[x] | 0xFF000000u) != key_pixel) ++x;
      runs.push_back({start, y, x - start});
    }
  }
  return runs;
}

void Bitmap::StretchDrawKeyed(const Bitmap& source, const Rect& place, Color key) {
  if (place.Dimensions() == source.Dimensions()) return DrawKeyed(source, place.TopLeft(), key);
  if (source.IsEmpty() || IsEmpty() || place.IsEmpty()) return;
  // The key becomes see-through before scaling; nearest-pixel scaling keeps
  // it exact, and only the part inside this bitmap is ever drawn.
  StretchInto(*this, WithKeySeeThrough(source.impl_->image, key), place);
}

QImage WithKeySeeThrough(const QImage& image, Color key) {
  // Every pixel is opaque or wholly clear, so premultiplying changes none.
  QImage keyed = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QRgb key_pixel = PixelFromColor(key) | 0xFF000000u;
  for (int row = 0; row < keyed.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(row));
    for (int i = 0; i < keyed.width(); ++i)
      if (line[i] == key_pixel) line[i] = 0;
  }
  return keyed;
}

void Bitmap::LoadImageFile(const std::string& path) {
  QImageReader reader(QtPath(path));
  const auto unreadable = [&path] {
    return PlatformError("Cannot read \"" + EscapeUnprintable(path) + "\" as a picture.");
  };
  if (!PictureSizeFits(reader.size().width(), reader.size().height())) throw unreadable();
  reader.setAllocationLimit(
      static_cast<int>(kMaxPicturePixels * 8 >> 20));  // up to 8 bytes a pixel
  QImage loaded = reader.read();
  if (loaded.isNull() || !PictureSizeFits(loaded.width(), loaded.height())) throw unreadable();
  impl_->image = loaded.convertToFormat(QImage::Format_RGB32);
}

void Bitmap::SaveBmp(const std::string& path) const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (IsEmpty() || !impl_->image.save(&buffer, "BMP"))
    throw PlatformError("Cannot write picture " + path);
  WriteWholeFile(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

}  // namespace velora
