#pragma once
// Windows font names that games use, resolved to installed families with
// close metrics. Platform-internal.
#include <QFont>
#include <QFontMetrics>

#include "platform/controls.h"

namespace velora {

// Both are kept for the last few fonts asked for: text is measured and
// drawn token by token in the same font.
const QFont& QtFont(const FontSpec& font);
const QFontMetrics& QtFontMetrics(const FontSpec& font);

}  // namespace velora
