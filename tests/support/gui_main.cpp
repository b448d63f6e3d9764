// Tests that create windows run with the toolkit started once, offscreen.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/application.h"
#include "support/gui_pump.h"
#include "support/own_folder.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);  // also when only listing the tests
  ::testing::InitGoogleTest(&argc, argv);
  velora::testing::RunEachTestInItsOwnFolder();
  velora::Application app(argc, argv);
  velora::testing::UseGuiPump(app.Pump());
  return RUN_ALL_TESTS();
}
