#pragma once
// Every test runs in a fresh working folder of its own, so that files a
// script writes beside the player ("foto.jpg", a request log) land nowhere
// that lasts and no test sees another's.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/fixtures.h"

namespace velora::testing {

class OwnFolderPerTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    home_ = std::filesystem::current_path();
    folder_ = std::make_unique<TempDir>();
    std::filesystem::current_path(folder_->path());
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    std::filesystem::current_path(home_);
    folder_.reset();
  }

 private:
  std::filesystem::path home_;
  std::unique_ptr<TempDir> folder_;
};

inline void RunEachTestInItsOwnFolder() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new OwnFolderPerTest);
}

}  // namespace velora::testing
