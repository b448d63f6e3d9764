// The player's own 32 x 32 cursors, drawn here, and the system ones.
#include <QBitmap>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "platform/controls.h"
#include "platform/qt_bridge.h"

namespace velora {
namespace {

// A black shape with a white outline on a transparent 32 x 32 picture.
QCursor Drawn(const QPainterPath& shape, int hot_x, int hot_y) {
  // Drawn into a pixmap that starts fully transparent, so the pixels the shape leaves untouched
  // stay see-through; the hot spot given with it is the pixel that counts as the pointer's
  // position.
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  // Antialiasing is off so that edges stay on whole pixels, pure white or black, with no grey
  // fringe.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(Qt::black);
  p.drawPath(shape);
  return QCursor(picture, hot_x, hot_y);
}

QPainterPath Polygon(std::initializer_list<QPointF> points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(points));
  // Closing the path joins the last point back to the first, so the outline runs along every side.
  path.closeSubpath();
  return path;
}

QCursor Own(int code) {
  switch (code) {
    case 1: {  // a hand holding a sheet
      QPainterPath p = Polygon({{3, 1}, {17, 1}, {17, 14}, {3, 14}});
      p.addRoundedRect(QRectF(8, 12, 14, 14), 4, 4);
      return Drawn(p, 3, 1);
    }
    case 2:  // wide arrow pointing down
      return Drawn(Polygon({{8, 2}, {20, 2}, {20, 14}, {27, 14}, {14, 27}, {1, 14}, {8, 14}}), 14,
                   14);
    case 3:  // arrowhead pointing right
      return Drawn(Polygon({{2, 2}, {24, 12}, {2, 22}, {8, 12}}), 12, 12);
    case 4: {  // hand with a pointing finger
      QPainterPath p =
          Polygon({{6, 1}, {10, 1}, {10, 12}, {20, 12}, {22, 28}, {8, 28}, {4, 16}, {6, 14}});
      return Drawn(p, 8, 1);
    }
    case 6:  // arrowhead pointing left
      return Drawn(Polygon({{24, 2}, {2, 12}, {24, 22}, {18, 12}}), 2, 12);
    case 7: {  // cross-hair target
      QPainterPath p;
      p.addEllipse(QPointF(15, 15), 10, 10);
      p.addRect(14, 1, 3, 29);
      p.addRect(1, 14, 29, 3);
      return Drawn(p, 15, 15);
    }
    case 9:  // wide arrow pointing up
      return Drawn(Polygon({{12, 1}, {25, 14}, {18, 14}, {18, 27}, {6, 27}, {6, 14}, {-1, 14}}), 12,
                   1);
    default:
      return QCursor(Qt::ArrowCursor);
  }
}

// Codes 5, 8, 10 and 11 map to system shapes, the player's own codes to drawn pictures, and any
// other code to the arrow.
QCursor CursorFor(int code) {
  switch (code) {
    case 5:
      return QCursor(Qt::ForbiddenCursor);
    case 8:
      return QCursor(Qt::BlankCursor);
    case 10:
      return QCursor(Qt::WaitCursor);
    case 11:
      return QCursor(Qt::CrossCursor);
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 9: {
      // Each drawn cursor is made once, on first use, and then reused; the ten slots are indexed
      // by code, and only the case labels 1 to 9 reach them.
      static QCursor own[10];
      static bool made[10] = {};
      if (!made[code]) own[code] = Own(code), made[code] = true;
      return own[code];
    }
    default:
      return QCursor(Qt::ArrowCursor);
  }
}

}  // namespace

void Control::SetCursorCode(int code) {
  // An unchanged code returns early, so the widget is not given a new cursor on every call.
  if (code == cursor_code_) return;
  cursor_code_ = code;
  impl_->widget->setCursor(CursorFor(code));
}

void SetApplicationCursor(int code) {
  // Qt keeps overrides on a stack, so each set must be matched by one restore; this flag tracks
  // whether one is in place.
  static bool overridden = false;
  if (overridden) QGuiApplication::restoreOverrideCursor();
  // A negative code only restores; any other code replaces the current override, so 10 then 5
  // leaves a single override, the forbidden sign.
  overridden = code >= 0;
  if (overridden) QGuiApplication::setOverrideCursor(CursorFor(code));
}

}  // namespace velora
