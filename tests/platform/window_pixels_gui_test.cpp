// What the window itself shows, read back from its backing store rather
// than from a fresh rendering of one control: a repaint of part of the
// window must put a scrolled picture exactly where it is seen and leave the
// scroll bars around it alone.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/controls.h"
#include "platform/qt_bridge.h"

namespace velora {
namespace {

Color Shown(const QImage& window, int x, int y) {
  return ColorFromPixel(window.pixel(x, y));
}

QImage WindowPixels(TopWindow& window) {
  PumpMessages();
  QWidget* widget = window.impl().widget;
  return QGuiApplication::primaryScreen()->grabWindow(widget->winId()).toImage();
}

Bitmap Pattern(int width, int height, Color salt) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, static_cast<Color>((x | y << 8) ^ salt));
  return picture;
}

// A map in a scroll box at an offset, then changed in place: the view
// shows the picture from the offset, and the bars around it are untouched.
TEST(WindowPixels, AScrolledPictureFillsItsViewAndNothingElse) {
  TopWindow window;
  window.SetClientSize(80, 60);
  ScrollBox box(&window);
  box.SetBounds(0, 0, 60, 40);
  box.SetColor(0x00FF00);
  ImageControl content(&box);
  content.SetAutoSize(true);
  content.SetPicture(Pattern(300, 200, 0));
  box.SetContent(&content);
  window.Show();
  box.ScrollTo(120, 75);

  const QImage before = WindowPixels(window);
  content.Picture() = Pattern(300, 200, 0x400000);
  content.Invalidate();
  const QImage after = WindowPixels(window);

  for (const auto& [x, y] : {std::pair{0, 0}, {2, 3}, {20, 10}})
    EXPECT_EQ(Shown(after, x, y), content.Picture().Pixel(120 + x, 75 + y)) << x << "," << y;
  // Right of the view (the vertical bar) and below it (the horizontal one).
  for (const auto& [x, y] : {std::pair{58, 20}, {20, 38}}) {
    EXPECT_EQ(Shown(after, x, y), Shown(before, x, y)) << x << "," << y;
    EXPECT_NE(Shown(after, x, y), content.Picture().Pixel(120 + x, 75 + y)) << x << "," << y;
  }
}

}  // namespace
}  // namespace velora
