/*
 * The system locale's thousands separator in Windows-1252; a comma when that is not one byte or is
 * "?".
 */
#include "platform/locale_numbers.h"

#include <QLocale>

#include "platform/text_codec.h"

namespace velora {

std::string LocaleThousandsSeparator() {
  const std::string separator = Utf8ToWin1252(QLocale::system().groupSeparator().toStdString());
  return separator.size() == 1 && separator != "?" ? separator : ",";
}

}  // namespace velora
