#pragma once
// Inside the platform layer only: the Qt objects behind our types.
#include <QImage>
#include <QString>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/controls.h"
#include "platform/message_pump.h"

class QWidget;
class QKeyEvent;

namespace velora {

struct Bitmap::Impl {
  QImage image;
};

struct Control::Impl {
  QWidget* widget = nullptr;
  bool owned = false;  // top-level widgets are ours to delete
};

inline QImage& QtImage(Bitmap& b) {
  return b.impl().image;
}
inline const QImage& QtImage(const Bitmap& b) {
  return b.impl().image;
}
inline QColor QtColor(Color c) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QString QtText(std::string_view win1252);
// A copy of `image` in which the `key` colour is see-through, in the format
// the painter blends without converting it first.
QImage WithKeySeeThrough(const QImage& image, Color key);
// Hands a key event for `receiver` to the window it is in first.
void PreviewKey(QWidget* receiver, QKeyEvent* event);
QString QtPath(std::string_view path);
// The pump of the running application, for the toolkit's own event handlers.
MessagePump& ToolkitPump();

}  // namespace velora
