#pragma once
// Windows font names that games use, resolved to installed families with
// close metrics. Platform-internal.
#include <QFont>

#include "platform/controls.h"

namespace velora {

QFont QtFont(const FontSpec& font);

}  // namespace velora
