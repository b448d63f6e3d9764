#pragma once
// The real player, started as a separate process the way a person would.
#include <string>
#include <vector>

#include "support/fixtures.h"

namespace velora::testing {

struct Outcome {
  int status = -1;
  std::string errors;  // standard error
};

// Runs a program to its end (killed after a minute).
Outcome RunProgram(const std::vector<std::string>& args, const TempDir& dir);
// Plays the fixture game "Teste" in `dir` with these input events.
Outcome Play(const TempDir& dir, const std::string& events,
             const std::vector<std::string>& extra_args = {});

}  // namespace velora::testing
