#include "platform/bitmap.h"

#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <QStaticText>
#include <algorithm>
#include <unordered_map>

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

namespace {

// A picture as big as a script or configuration asks, up to what memory
// sensibly holds: sides of 16384 pixels and 32 M pixels in all.
void ClampSize(int& width, int& height) {
  constexpr int64_t kMaxSide = 16384, kMaxPixels = 32 * 1024 * 1024;
  width = static_cast<int>(std::clamp<int64_t>(width, 0, kMaxSide));
  height = static_cast<int>(std::clamp<int64_t>(height, 0, kMaxSide));
  if (int64_t{width} * height > kMaxPixels) height = static_cast<int>(kMaxPixels / width);
}

}  // namespace

Bitmap::Bitmap() : impl_(std::make_unique<Impl>()) {}
Bitmap::Bitmap(int width, int height) : Bitmap() { SetSize(width, height); }
Bitmap::Bitmap(const Bitmap& other)
    : transparent(other.transparent),
      transparent_color(other.transparent_color),
      impl_(std::make_unique<Impl>(*other.impl_)) {}
Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this != &other) {
    *impl_ = *other.impl_;
    transparent = other.transparent;
    transparent_color = other.transparent_color;
  }
  return *this;
}
Bitmap::Bitmap(Bitmap&& other) noexcept : Bitmap() { *this = std::move(other); }
Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  std::swap(impl_->image, other.impl_->image);
  transparent = other.transparent;
  transparent_color = other.transparent_color;
  return *this;
}
Bitmap::~Bitmap() = default;

int Bitmap::Width() const { return impl_->image.width(); }
int Bitmap::Height() const { return impl_->image.height(); }
bool Bitmap::IsEmpty() const { return impl_->image.isNull(); }

void Bitmap::SetSize(int width, int height) {
  ClampSize(width, height);
  if (width == Width() && height == Height()) return;
  if (width == 0 || height == 0) {
    impl_->image = QImage();
    return;
  }
  QImage sized(width, height, QImage::Format_RGB32);
  sized.fill(Qt::white);
  if (!IsEmpty()) {
    QPainter p(&sized);
    p.drawImage(0, 0, impl_->image);
  }
  impl_->image = std::move(sized);
}

void Bitmap::Clear() { impl_->image = QImage(); }

void Bitmap::AllocateUninitialized(int width, int height) {
  ClampSize(width, height);
  if (width <= 0 || height <= 0) {
    impl_->image = QImage();
  } else if (width != Width() || height != Height() || !impl_->image.isDetached()) {
    impl_->image = QImage(width, height, QImage::Format_RGB32);
  }
}

uint32_t* Bitmap::ScanLine(int y) { return reinterpret_cast<uint32_t*>(impl_->image.scanLine(y)); }
const uint32_t* Bitmap::ScanLine(int y) const {
  return reinterpret_cast<const uint32_t*>(impl_->image.constScanLine(y));
}

Color Bitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  return ColorFromPixel(ScanLine(y)[x]);
}

void Bitmap::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  ScanLine(y)[x] = PixelFromColor(c);
}

void Bitmap::Fill(Color c) {
  if (!IsEmpty()) impl_->image.fill(PixelFromColor(c));
}

void Bitmap::FillRect(int x, int y, int width, int height, Color c) {
  const int left = std::max(x, 0), top = std::max(y, 0);
  const int right = std::min(x + width, Width()), bottom = std::min(y + height, Height());
  const uint32_t pixel = PixelFromColor(c);
  for (int row = top; row < bottom; ++row) std::fill(ScanLine(row) + left, ScanLine(row) + right, pixel);
}

namespace {

// The overlap of `source` placed at (x, y) with a target of the given size.
struct Overlap {
  int sx, sy, tx, ty, width, height;
};
Overlap Clip(const Bitmap& source, int x, int y, int target_width, int target_height) {
  Overlap o{std::max(0, -x), std::max(0, -y), std::max(x, 0), std::max(y, 0), 0, 0};
  o.width = std::min(source.Width() - o.sx, target_width - o.tx);
  o.height = std::min(source.Height() - o.sy, target_height - o.ty);
  return o;
}

}  // namespace

void Bitmap::Draw(const Bitmap& source, int x, int y) {
  if (x == 0 && y == 0 && source.Width() == Width() && source.Height() == Height()) {
    impl_->image = source.impl_->image;  // every pixel replaced: share until written
    return;
  }
  const Overlap o = Clip(source, x, y, Width(), Height());
  for (int row = 0; row < o.height; ++row) {
    const uint32_t* from = source.ScanLine(o.sy + row) + o.sx;
    std::copy(from, from + o.width, ScanLine(o.ty + row) + o.tx);
  }
}

void Bitmap::DrawKeyed(const Bitmap& source, int x, int y, Color key) {
  const Overlap o = Clip(source, x, y, Width(), Height());
  const uint32_t key_pixel = PixelFromColor(key);
  for (int row = 0; row < o.height; ++row) {
    const uint32_t* from = source.ScanLine(o.sy + row) + o.sx;
    uint32_t* to = ScanLine(o.ty + row) + o.tx;
    for (int i = 0; i < o.width; ++i) {
      if ((from[i] | 0xFF000000u) != key_pixel) to[i] = from[i];
    }
  }
}

void Bitmap::StretchDraw(const Bitmap& source, int x, int y, int width, int height) {
  if (source.IsEmpty() || IsEmpty() || width <= 0 || height <= 0) return;
  if (width == source.Width() && height == source.Height()) return Draw(source, x, y);
  QPainter p(&impl_->image);
  p.drawImage(QRect(x, y, width, height), source.impl_->image);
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
  key += '\0' + std::to_string(font.size) + char('0' + font.bold + 2 * font.italic + 4 * font.underline) +
         '\0' + text;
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
  QPainter painter;
  FontSpec font;  // the one set last
  bool font_set = false;
};

Bitmap::Painter::Painter(Bitmap& target) : state_(std::make_unique<State>()) {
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
  p.setPen(QtColor(font.color));
  p.drawStaticText(x, y, StaticText(text, font));
}

void Bitmap::Painter::DrawLine(int x1, int y1, int x2, int y2, Color color, int width) {
  QPainter& p = state_->painter;
  if (!p.isActive() || width <= 0) return;
  p.setPen(QPen(QtColor(color), width, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(x1, y1, x2, y2);
}

void Bitmap::DrawText(int x, int y, const std::string& text, const FontSpec& font) {
  Painter(*this).DrawText(x, y, text, font);
}

void Bitmap::DrawLine(int x1, int y1, int x2, int y2, Color color, int width) {
  Painter(*this).DrawLine(x1, y1, x2, y2, color, width);
}

void Bitmap::FrameRect(int x, int y, int width, int height, Color color, int pen_width) {
  if (IsEmpty() || pen_width <= 0) return;
  // The pen lies inside the rectangle, so each side is a filled band.
  FillRect(x, y, width, pen_width, color);
  FillRect(x, y + height - pen_width, width, pen_width, color);
  FillRect(x, y, pen_width, height, color);
  FillRect(x + width - pen_width, y, pen_width, height, color);
}

std::vector<Bitmap::Run> Bitmap::OpaqueRuns(Color key) const {
  std::vector<Run> runs;
  const uint32_t key_pixel = PixelFromColor(key);
  for (int y = 0; y < Height(); ++y) {
    const uint32_t* row = ScanLine(y);
    int x = 0;
    while (x < Width()) {
      while (x < Width() && (row[x] | 0xFF000000u) == key_pixel) ++x;
      const int start = x;
      while (x < Width() && (row[x] | 0xFF000000u) != key_pixel) ++x;
      if (x > start) runs.push_back({start, y, x - start});
    }
  }
  return runs;
}

void Bitmap::StretchDrawKeyed(const Bitmap& source, int x, int y, int width, int height,
                              Color key) {
  if (width == source.Width() && height == source.Height()) return DrawKeyed(source, x, y, key);
  if (source.IsEmpty() || IsEmpty() || width <= 0 || height <= 0) return;
  // The key becomes see-through before scaling; nearest-pixel scaling keeps
  // it exact, and only the part inside this bitmap is ever drawn.
  QImage keyed = source.impl_->image.convertToFormat(QImage::Format_ARGB32);
  const QRgb key_pixel = PixelFromColor(key) | 0xFF000000u;
  for (int row = 0; row < keyed.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(row));
    for (int i = 0; i < keyed.width(); ++i)
      if (line[i] == key_pixel) line[i] = 0;
  }
  QPainter p(&impl_->image);
  p.drawImage(QRect(x, y, width, height), keyed);
}

bool Bitmap::LoadImageFile(const std::string& path) {
  QImageReader reader(QtPath(path));
  QImage loaded = reader.read();
  if (loaded.isNull()) return false;
  impl_->image = loaded.convertToFormat(QImage::Format_RGB32);
  return true;
}

bool Bitmap::SavePng(const std::string& path) const {
  return !IsEmpty() && impl_->image.save(QString::fromStdString(path), "PNG");
}

}  // namespace velora
