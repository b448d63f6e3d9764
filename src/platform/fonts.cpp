#include "platform/fonts.h"

#include <QFontInfo>
#include <QString>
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

}  // namespace

QFont QtFont(const FontSpec& font) {
  QFont f(FamilyFor(font.face));
  // Windows lays text out at 96 dots per inch whatever the screen says.
  f.setPixelSize(std::max(1, (font.size * 96 + 36) / 72));
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  return f;
}

std::string ResolvedFontFamily(const FontSpec& font) {
  return QFontInfo(QtFont(font)).family().toStdString();
}

}  // namespace velora
