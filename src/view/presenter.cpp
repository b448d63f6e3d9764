/*
 * Puts each surface's drawing on screen: Present either hands a backing bitmap to the image or
 * repaints the image's own picture, unless a transition queued by TakeOverNextPresent claims that
 * present. A running transition keeps copies of the start and target pictures and draws its frames
 * into the image on the repeating timer. Any Present, Repaint or ShowReset of that surface first
 * ends it through Finish, which leaves the target showing. Only one transition runs at a time, and
 * starting another finishes the first.
 */
#include "view/presenter.h"

namespace velora {

namespace {

// The image took the backing's very pixels and neither was drawn on since.
bool ShowsBacking(const Surface& surface) {
  const Bitmap& shown = surface.image->Picture();
  const Bitmap& canvas = *surface.canvas;
  return shown.SharesPixelsWith(canvas) && shown.transparent == canvas.transparent &&
         shown.transparent_color == canvas.transparent_color;
}

}  // namespace

void Presenter::Present(const Surface& surface) {
  if (running_surface_ == &surface) Finish();
  if (waiting_ && waiting_surface_ == &surface) return Start(surface);
  ShowCanvas(surface);
}

void Presenter::Repaint(const Surface& surface) {
  if (running_surface_ == &surface) Finish();
  surface.image->Invalidate();
}

void Presenter::ShowReset(const Surface& surface) {
  if (running_surface_ == &surface) Finish();
  ShowCanvas(surface);
}

void Presenter::ShowCanvas(const Surface& surface) {
  if (!surface.HasBacking()) return surface.image->Invalidate();
  if (!ShowsBacking(surface)) surface.image->SetPicture(*surface.canvas);
}

void Presenter::TakeOverNextPresent(const Surface& surface,
                                    std::unique_ptr<Transition> transition) {
  waiting_surface_ = &surface;
  waiting_ = std::move(transition);
}

void Presenter::Start(const Surface& surface) {
  if (running_) Finish();
  running_ = std::move(waiting_);
  running_surface_ = &surface;
  waiting_surface_ = nullptr;
  // Both kept: the canvas may change while the frames run.
  from_ = surface.image->Picture();
  to_ = *surface.canvas;
  frame_ = 0;
  NextFrame();
  // NextFrame may already have finished a one-frame transition and reset running_, so the timer
  // starts only when frames remain.
  if (running_) timer_.Start(running_->FrameInterval(), [this] { NextFrame(); });
}

void Presenter::NextFrame() {
  Bitmap& shown = running_surface_->image->Picture();
  const bool more = running_->DrawFrame(frame_++, from_, to_, shown);
  running_surface_->image->Invalidate();
  if (!more) Finish();
}

void Presenter::Finish() {
  timer_.Stop();
  running_surface_->image->SetPicture(to_);
  running_.reset();
  running_surface_ = nullptr;
  from_.Clear();
  to_.Clear();
}

}  // namespace velora
