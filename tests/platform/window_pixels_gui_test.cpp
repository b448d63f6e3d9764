// What the window itself shows, read back from its backing store rather
// than from a fresh rendering of one control: a repaint of part of the
// window must put a scrolled picture exactly where it is seen and leave the
// scroll bars around it alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>

#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/controls.h"
#include "platform/qt_bridge.h"
#include "support/gui_pump.h"

namespace velora {
namespace {

Color Shown(const QImage& window, int x, int y) {
  return ColorFromPixel(window.pixel(x, y));
}

QImage WindowPixels(TopWindow& window) {
  testing::GuiPump().Pump();
  QWidget* widget = window.impl().widget;
  return QGuiApplication::primaryScreen()->grabWindow(widget->winId()).toImage();
}

Bitmap Pattern(int width, int height, Color salt) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, static_cast<Color>((x | y << 8) ^ salt));
  return picture;
}

Bitmap Solid(int width, int height, Color colour) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, colour);
  return picture;
}

constexpr Color kBoxColour = 0x00FF00;

// A picture in a scroll box at the top left of a window of its own.
struct FramedPicture {
  FramedPicture(QSize window_size, QSize box_size, const Bitmap& picture) {
    window.SetClientSize(window_size.width(), window_size.height());
    box.SetBounds(0, 0, box_size.width(), box_size.height());
    box.SetColor(kBoxColour);
    content.SetPicture(picture);
    box.SetContent(&content);
  }
  TopWindow window;
  ScrollBox box{&window};
  ImageControl content{&box};
};

// A map in a scroll box at an offset, then changed in place: the view
// shows the picture from the offset, and the bars around it are untouched.
TEST(WindowPixels, AScrolledPictureFillsItsViewAndNothingElse) {
  FramedPicture framed({80, 60}, {60, 40}, Pattern(300, 200, 0));
  auto& [window, box, content] = framed;
  content.SetAutoSize(true);  // a framed picture keeps the box's size all the same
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

// A picture changed under an opaque control is painted around it, the
// dirty region a rectangle at a time: each part where it belongs, as it
// is or stretched, and the control on top left alone.
TEST(WindowPixels, APictureUnderAControlIsPaintedAroundIt) {
  for (const int scale : {1, 2}) {
    TopWindow window;
    window.SetClientSize(80, 60);
    ImageControl picture(&window);
    picture.SetBounds(0, 0, 80, 60);
    picture.SetStretch(scale != 1);
    picture.SetPicture(Pattern(80 / scale, 60 / scale, 0));
    Panel cover(&window);
    cover.SetBounds(20, 20, 30, 20);
    cover.SetColor(kBoxColour);
    window.Show();
    WindowPixels(window);

    picture.SetPicture(Pattern(80 / scale, 60 / scale, 0x400000));
    const QImage shown = WindowPixels(window);
    for (const auto& [x, y] : {std::pair{5, 5}, {70, 10}, {10, 50}, {60, 30}, {35, 45}, {79, 59}})
      EXPECT_EQ(Shown(shown, x, y), picture.Picture().Pixel(x / scale, y / scale))
          << x << "," << y << " at scale " << scale;
    EXPECT_EQ(Shown(shown, 35, 30), kBoxColour) << "at scale " << scale;
  }
}

void Click(QWidget* widget, QPoint at) {
  for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
}

// The bars take the pointer and scroll the picture, controls on the picture
// ride along, and the pointer on the picture reads the picture's own
// coordinates wherever the view is.
TEST(WindowPixels, TheBarsScrollThePictureAndWhatLiesOnIt) {
  FramedPicture framed({140, 120}, {120, 100}, Pattern(300, 200, 0));
  auto& [window, box, content] = framed;
  ImageControl rider(&content);
  rider.SetBounds(10, 20, 4, 4);
  window.Show();
  box.ScrollTo(50, 0);
  EXPECT_EQ(rider.Left(), 10 - 50);

  QScrollBar* down = nullptr;
  for (QScrollBar* bar : box.impl().widget->findChildren<QScrollBar*>())
    if (bar->orientation() == Qt::Vertical) down = bar;
  ASSERT_NE(down, nullptr);
  ASSERT_TRUE(down->isVisible());
  Click(down, QPoint(down->width() / 2, down->height() - 3));  // its arrow down
  EXPECT_EQ(box.ScrollX(), 50);
  EXPECT_EQ(box.ScrollY(), 8);
  EXPECT_EQ(rider.Top(), 20 - 8);
  const QImage shown = WindowPixels(window);
  EXPECT_EQ(Shown(shown, 30, 40), content.Picture().Pixel(50 + 30, 8 + 40));

  // Controls reaching under the bars are cut where the bars are.
  constexpr Color kRed = 0x0000FF;
  ImageControl across_the_edge(&content), under_the_bar(&content);
  across_the_edge.SetPicture(Solid(20, 4, kRed));
  across_the_edge.SetBounds(down->x() - 6, 30, 20, 4);
  under_the_bar.SetPicture(Solid(6, 4, kRed));
  under_the_bar.SetBounds(2, down->height() + 3, 6, 4);
  for (ImageControl* rider : {&across_the_edge, &under_the_bar}) rider->SetVisible(true);
  testing::GuiPump().Pump();  // controls shown in a shown window paint a turn of the loop later
  const QImage cut = WindowPixels(window);
  EXPECT_EQ(Shown(cut, down->x() - 3, 31), kRed);
  EXPECT_NE(Shown(cut, down->x() + 3, 31), kRed);
  EXPECT_NE(Shown(cut, 4, down->height() + 4), kRed);
  box.ScrollTo(50 + 10, 8);  // and shown as the picture brings them into the view
  EXPECT_EQ(Shown(WindowPixels(window), down->x() - 1, 31), kRed);

  std::vector<std::pair<int, int>> pressed;
  content.on_mouse_down = [&](const MouseEvent& e) { pressed.emplace_back(e.x, e.y); };
  Click(content.impl().widget, QPoint(30, 40));
  EXPECT_EQ(pressed, (std::vector<std::pair<int, int>>{{60 + 30, 8 + 40}}));
}

// Past a picture smaller than its box lies the box's colour, and no bars.
TEST(WindowPixels, APictureSmallerThanItsBoxHasTheBoxColourAround) {
  FramedPicture framed({80, 60}, {80, 60}, Pattern(30, 20, 0));
  auto& [window, box, content] = framed;
  window.Show();
  box.ScrollTo(10, 10);
  const QImage shown = WindowPixels(window);
  EXPECT_EQ(box.ScrollX(), 0);
  EXPECT_EQ(box.ScrollY(), 0);
  EXPECT_EQ(Shown(shown, 29, 19), content.Picture().Pixel(29, 19));
  for (const auto& [x, y] : {std::pair{30, 5}, {5, 20}, {79, 59}, {79, 5}, {5, 59}})
    EXPECT_EQ(Shown(shown, x, y), kBoxColour) << x << "," << y;

  // and under the see-through parts of a see-through picture.
  content.Picture().SetPixel(3, 4, kColorKey);
  content.SetTransparent(true);
  const QImage keyed = WindowPixels(window);
  EXPECT_EQ(Shown(keyed, 3, 4), kBoxColour);
  EXPECT_EQ(Shown(keyed, 4, 4), content.Picture().Pixel(4, 4));
}

}  // namespace
}  // namespace velora
