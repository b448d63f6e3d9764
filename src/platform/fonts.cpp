/*
 * Turns a FontSpec into a Qt font and its metrics, caching the latest sixteen. FamilyFor maps a
 * few Windows face names, compared trimmed and case-blind, to installed look-alike families and
 * passes any other name on unchanged. MakeQtFont converts points to pixels at 96 per inch and
 * applies the styles. Cached returns the matching entry or builds one, dropping the oldest when
 * full; QtFont and QtFontMetrics return references into that entry.
 */
#include "platform/fonts.h"

#include <QFontInfo>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <utility>

#include "platform/font_family.h"
#include "platform/qt_bridge.h"

namespace velora {
namespace {

// Metric-compatible families first; DejaVu where no clone exists.
const std::pair<const char*, const char*> kFamilies[] = {
    {"arial", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans"},
    {"microsoft sans serif", "Liberation Sans"},
    {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
    {"verdana", "DejaVu Sans"},
    {"tahoma", "DejaVu Sans"},
    {"comic sans ms", "DejaVu Sans"},
};

QString FamilyFor(const std::string& face) {
  const QString wanted = QtText(face).trimmed().toLower();
  for (const auto& [windows_name, family] : kFamilies)
    if (wanted == QLatin1String(windows_name)) return QString::fromLatin1(family);
  return QtText(face);
}

QFont MakeQtFont(const FontSpec& font) {
  QFont f(FamilyFor(font.face));
  // Windows lays text out at 96 dots per inch whatever the screen says.
  // Sizes past any screen are held to one that a font engine can draw.
  const int64_t pixels = (int64_t{font.size} * 96 + 36) / 72;
  f.setPixelSize(static_cast<int>(std::clamp<int64_t>(pixels, 1, 2000)));
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  return f;
}

struct CachedFont {
  FontSpec spec;
  QFont font;
  QFontMetrics metrics;
};

// Colour plays no part in the built font, so specs differing only in colour share one cache entry.
bool SameFont(const FontSpec& a, const FontSpec& b) {
  return a.face == b.face && a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
         a.underline == b.underline;
}

const CachedFont& Cached(const FontSpec& spec) {
  static std::deque<CachedFont> cache;  // references stay valid as it grows
  for (const CachedFont& c : cache)
    if (SameFont(c.spec, spec)) return c;
  if (cache.size() >= 16) cache.pop_front();
  const QFont font = MakeQtFont(spec);
  cache.push_back({spec, font, QFontMetrics(font)});
  return cache.back();
}

}  // namespace

const QFont& QtFont(const FontSpec& font) {
  return Cached(font).font;
}
const QFontMetrics& QtFontMetrics(const FontSpec& font) {
  return Cached(font).metrics;
}

std::string ResolvedFontFamily(const FontSpec& font) {
  return QFontInfo(QtFont(font)).family().toStdString();
}

}  // namespace velora
