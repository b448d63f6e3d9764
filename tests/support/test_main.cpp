// Tests that start no toolkit of their own.
#include <gtest/gtest.h>

#include "support/own_folder.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  velora::testing::RunEachTestInItsOwnFolder();
  return RUN_ALL_TESTS();
}
