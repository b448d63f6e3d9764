#pragma once
// Arguments read as commands most often read them.
#include <string>

#include "script/interpreter.h"
#include "script/numbers.h"

namespace velora {

// A whole-number argument: `missing` when empty, `fallback` when no number.
inline int NumberArg(const Interpreter& line, int i, int missing, int fallback) {
  const std::string value = line.Value(i);
  return value.empty() ? missing : ReadIntOr(value, fallback);
}

}  // namespace velora
