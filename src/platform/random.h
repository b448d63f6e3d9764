#pragma once
// The random source scripts draw from: one generator for the program's life,
// seeded once, so that a test seeds it and sees the same draws every time.
#include <cstdint>
#include <random>

namespace velora {

class RandomSource {
 public:
  explicit RandomSource(uint32_t seed) : generator_(seed) {}
  // A whole number from 0 to `high` inclusive, each equally likely; 0 when
  // `high` is below 1.
  int32_t UpTo(int32_t high) {
    return high > 0 ? std::uniform_int_distribution<int32_t>(0, high)(generator_) : 0;
  }

 private:
  std::mt19937 generator_;
};

}  // namespace velora
