/*
 * Reports and moves the pointer in window coordinates, mapping through the window's widget. Once
 * NotePlayedPointer has run, the played point replaces the system cursor for reading and moving,
 * and nothing here clears it again.
 */
#include "platform/pointer_position.h"

#include <QCursor>
#include <QWidget>
#include <optional>

#include "platform/controls.h"
#include "platform/qt_bridge.h"

namespace velora {
namespace {

std::optional<QPoint> g_played;

}  // namespace

void NotePlayedPointer(int screen_x, int screen_y) {
  g_played = QPoint(screen_x, screen_y);
}

PointerAt SystemPointerPosition::In(TopWindow& window) const {
  // Before any input is played, the system cursor's global position is mapped instead.
  const QPoint local = window.impl().widget->mapFromGlobal(g_played.value_or(QCursor::pos()));
  return {local.x(), local.y()};
}

// Played input keeps its own pointer, which moves instead of the system's.
void SystemPointerPosition::MoveTo(TopWindow& window, PointerAt at) {
  const QPoint global = window.impl().widget->mapToGlobal(QPoint(at.x, at.y));
  if (g_played)
    g_played = global;
  else
    QCursor::setPos(global);
}

}  // namespace velora
