#pragma once
// The script engine: the state of the line being run.
#include <string>

namespace velora {

class TForm1;

class TForm3 {
 public:
  explicit TForm3(TForm1& main);
  TForm1& main;
  // Both clock marks, in seconds since the epoch.
  double today_mark = 0;
  double now_mark = 0;
  // Display mode "4" enlarges game coordinates by this factor.
  double monitor_scale = 1.0;
};

}  // namespace velora
