/*
 * Starts the player as a child process with posix_spawn, its standard error and output sent to
 * stderr.txt and stdout.txt in the test's folder so that outcome() can read them back.
 * RunningProgram owns that child: WaitForExit polls until it ends and keeps its exit status, and
 * the destructor kills and reaps a child still running. RunProgram and Play are the blocking
 * forms: they build the command line, wait up to a minute and return the Outcome, while tests that
 * must act on a live player use PlayerArgs with RunningProgram directly.
 */
#include "e2e/player_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace velora::testing {

// The file actions run in the child before exec: descriptors 2 and 1 are opened on the two files,
// truncated so each run starts with empty streams.
RunningProgram::RunningProgram(const std::vector<std::string>& args, const TempDir& dir)
    : err_path_(dir / "stderr.txt"), out_path_(dir / "stdout.txt") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, err_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 1, out_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::vector<char*> argv;
  // posix_spawn takes char* const[]; the strings in args outlive the call, and the array must end
  // with a null pointer.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // argv[0] is used as a path with no PATH search; on failure pid_ stays -1, so WaitForExit
  // returns false at once and outcome() reports status -1.
  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

RunningProgram::~RunningProgram() {
  // pid_ is -1 once the child has been reaped, so only a child still running is killed.
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

void RunningProgram::Signal(int signal) const {
  if (pid_ > 0) kill(pid_, signal);
}

bool RunningProgram::WaitForExit(std::chrono::milliseconds limit) {
  if (pid_ <= 0) return status_ != -1;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child is still running; it is checked every 20 ms
  // until the deadline.
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  pid_ = -1;
  // A child ended by a signal, such as the destructor's SIGKILL, gets status -1 rather than a
  // code.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return true;
}

Outcome RunningProgram::outcome() const {
  // The files are read on each call, so the text is complete only after the child has ended.
  return {status_, ReadBytes(err_path_), ReadBytes(out_path_)};
}

void WriteScript(const TempDir& dir, const std::string& name,
                 const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  WriteBytes(dir / (name + ".scp"), text);
}

Outcome RunProgram(const std::vector<std::string>& args, const TempDir& dir) {
  RunningProgram program(args, dir);
  // If the program is still running after 60 s, WaitForExit gives up, the destructor kills it and
  // the Outcome keeps status -1.
  program.WaitForExit(std::chrono::seconds(60));
  return program.outcome();
}

std::vector<std::string> PlayerArgs(const TempDir& dir, const std::string& events,
                                    const std::vector<std::string>& extra_args) {
  WriteBytes(dir / "events.txt", events);
  // The game is named by the path of its Teste.ini; extra arguments go after the events file.
  std::vector<std::string> args = {VELORA_BINARY, dir / "Teste.ini", "--events",
                                   dir / "events.txt"};
  args.insert(args.end(), extra_args.begin(), extra_args.end());
  return args;
}

Outcome Play(const TempDir& dir, const std::string& events,
             const std::vector<std::string>& extra_args) {
  return RunProgram(PlayerArgs(dir, events, extra_args), dir);
}

}  // namespace velora::testing
