#include "script/form3.h"

#include <ctime>

namespace velora {

TForm3::TForm3(TForm1& main_window) : main(main_window) {
  // Numbers with fractions use "." whatever the system's locale: the C++
  // conversions used here never consult it.
  today_mark = now_mark = static_cast<double>(std::time(nullptr));
}

}  // namespace velora
