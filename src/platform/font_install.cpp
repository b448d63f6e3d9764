#include "platform/font_install.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/regular_file.h"
#include "platform/text_codec.h"

namespace velora {
namespace {

// Far more than any font with every script in it.
constexpr uint64_t kMostFontFileBytes = uint64_t{64} << 20;

}  // namespace

void InstallFontFile(const std::string& name, const std::string& path) {
  // Read here, not by the toolkit, which would wait on a pipe for good and
  // read an endless device until the memory is gone.
  const std::string font = ReadRegularFile(ResolveGamePath(path), kMostFontFileBytes);
  const int id = QFontDatabase::addApplicationFontFromData(
      QByteArray(font.data(), static_cast<qsizetype>(font.size())));
  if (id < 0) throw PlatformError(path + ": not a font file");
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  const QString wanted = QString::fromStdString(MixedToUtf8(name));
  // The name a script gives may not be the family the file declares.
  if (!families.isEmpty() && !families.contains(wanted))
    QFont::insertSubstitution(wanted, families.first());
}

}  // namespace velora
