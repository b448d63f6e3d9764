/*
 * Builds a window kit around its owner and clock, and registers surfaces so that each one's
 * pointer events reach the kit's pointer handler.
 */
#include "view/window_kit.h"

#include "platform/clock.h"

namespace velora {

WindowKit::WindowKit(KitOwner& owner, Clock& clock, PointerState* shared_pointer)
    : owner(owner), pump(clock.Messages()), presenter(clock), pointer(*this, shared_pointer) {}

const Surface& WindowKit::AddSurface(Surface surface) {
  const Surface& added = surfaces.Add(std::move(surface));
  pointer.Attach(added);
  return added;
}

}  // namespace velora
