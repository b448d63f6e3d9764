#pragma once
// The one error type that ends a script run: what the original raised as list
// index, conversion and file errors. The runner reports its text and goes on.
#include <stdexcept>
#include <string>

namespace velora {

class PlatformError : public std::runtime_error {
 public:
  explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace velora
