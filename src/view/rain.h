#pragma once
// Rain over the scene: a picture of drops falling on a snapshot of the
// scene, drawn on the scene image itself by an idle-time timer. The scene's
// backing bitmap is left alone, so the next present shows the scene again.
#include <string>

#include "platform/bitmap.h"
#include "platform/idle_driver.h"

namespace velora {

class Screen;

class Rain {
 public:
  static constexpr int kIntervalMs = 40;
  static constexpr int kStep = 20;

  explicit Rain(Screen& screen);
  ~Rain();
  Rain(const Rain&) = delete;
  Rain& operator=(const Rain&) = delete;

  // Takes the scene as it is now and lets the drops fall on it; false when
  // no picture is set or a picture cannot be read.
  bool Start();
  // The scene keeps the last frame until it is presented again.
  void Stop();
  bool On() const;
  void SetInterval(int milliseconds);
  int Interval() const { return interval_ms_; }

  // Names as the script wrote them, read from the game folder at the start.
  std::string picture;  // the drops, magenta see-through
  std::string mask;     // empty: rain everywhere
  int step = kStep;     // rows the drops fall a tick

 private:
  bool LoadLayers(Size scene);
  void Tick();

  Screen& screen_;
  int interval_ms_ = kIntervalMs;
  IdleDriver::TimerId timer_;
  Bitmap snapshot_;  // the scene at the start
  Bitmap drops_;     // the drops over magenta, the scene's size
  Bitmap masked_;    // the snapshot under the mask; magenta where rain shows
  bool masked_on_ = false;
  int fallen_ = 0;  // rows the drops have fallen, within the scene's height
};

}  // namespace velora
