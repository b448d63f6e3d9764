#pragma once
// The real player, started as a separate process the way a person would.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/fixtures.h"

namespace velora::testing {

struct Outcome {
  int status = -1;
  std::string errors;  // standard error
  std::string output;  // standard output
};

// A program left running while the test acts on it from outside; killed at
// the end if it is still there.
class RunningProgram {
 public:
  RunningProgram(const std::vector<std::string>& args, const TempDir& dir);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  void Signal(int signal) const;
  // True when the program ended within `limit`; its status is then in outcome().
  bool WaitForExit(std::chrono::milliseconds limit);
  Outcome outcome() const;

 private:
  pid_t pid_ = -1;
  int status_ = -1;
  std::string err_path_, out_path_;
};

// Writes the script `name` of the game in `dir`, lines ended as on Windows.
void WriteScript(const TempDir& dir, const std::string& name,
                 const std::vector<std::string>& lines);

// Runs a program to its end (killed after a minute).
Outcome RunProgram(const std::vector<std::string>& args, const TempDir& dir);
// The command line that plays the fixture game "Teste" in `dir` with these
// input events (written to a file there).
std::vector<std::string> PlayerArgs(const TempDir& dir, const std::string& events,
                                    const std::vector<std::string>& extra_args = {});
// Plays the fixture game "Teste" in `dir` with these input events.
Outcome Play(const TempDir& dir, const std::string& events,
             const std::vector<std::string>& extra_args = {});

}  // namespace velora::testing
