#pragma once
// Numbers as the user's locale writes them.
#include <string>

namespace velora {

// What separates groups of thousands (Windows-1252); "," where the locale
// has none a byte can hold.
std::string LocaleThousandsSeparator();

}  // namespace velora
