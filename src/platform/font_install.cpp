#include "platform/font_install.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include "platform/files.h"
#include "platform/text_codec.h"

namespace velora {

bool InstallFontFile(const std::string& name, const std::string& path) {
  const int id = QFontDatabase::addApplicationFont(QString::fromStdString(ResolveGamePath(path)));
  if (id < 0) return false;
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  const QString wanted = QString::fromStdString(MixedToUtf8(name));
  // The name a script gives may not be the family the file declares.
  if (!families.isEmpty() && !families.contains(wanted))
    QFont::insertSubstitution(wanted, families.first());
  return true;
}

}  // namespace velora
