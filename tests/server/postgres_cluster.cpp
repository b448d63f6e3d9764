/*
 * Runs a throwaway PostgreSQL server for a test. The constructor finds the server programs, runs
 * initdb into the temporary folder, takes a loopback port and starts postgres, waiting until it
 * answers a ping. Spawn forks each child with its output appended to the folder's log, first
 * switching to the postgres account when the test runs as root. Kill, Start, Freeze and Thaw all
 * act on server_, the pid of the running server, which is -1 while none runs; Freeze and Thaw
 * reach the server's children by scanning /proc for their parent pid. Failures throw with the end
 * of the log.
 */
#include "server/postgres_cluster.h"

#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

namespace velora::testing {
namespace {

namespace fs = std::filesystem;

bool HasServerPrograms(const fs::path& bin) {
  return fs::exists(bin / "initdb") && fs::exists(bin / "postgres");
}

// Where initdb and postgres are: pg_config's answer, else the newest of
// Debian's versioned folders (its pg_config may come from the client only).
std::string ServerBinFolder() {
  if (FILE* pipe = popen("pg_config --bindir 2>/dev/null", "r")) {
    char line[4096] = {};
    // Only the first line of pg_config's output is read; with no output bin stays empty, and the
    // versioned folders are searched instead.
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    std::string bin = read ? line : "";
    while (!bin.empty() && (bin.back() == '\n' || bin.back() == '\r')) bin.pop_back();
    if (!bin.empty() && HasServerPrograms(bin)) return bin;
  }
  int newest = -1;
  std::string bin;
  std::error_code error;
  // The error code keeps a missing /usr/lib/postgresql from throwing; the loop then sees no
  // entries and the throw below reports the missing programs.
  for (const auto& version : fs::directory_iterator("/usr/lib/postgresql", error)) {
    // Folder names are compared as numbers, so 16 beats 9 where a string comparison would not; a
    // name without leading digits counts as 0.
    const int number = std::atoi(version.path().filename().c_str());
    if (number > newest && HasServerPrograms(version.path() / "bin")) {
      newest = number;
      bin = version.path() / "bin";
    }
  }
  if (bin.empty())
    throw std::runtime_error(
        "PostgreSQL's server programs (initdb, postgres) are not installed: "
        "scripts/install-deps --tests installs them");
  return bin;
}

std::string LogTail(const std::string& log) {
  const std::string text = ReadBytes(log);
  // Only the last 2000 bytes of the log are kept, which hold the server's final messages without
  // flooding the exception text.
  return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
}

}  // namespace

// The child dies with the test process, so a crashed test leaves no server
// behind.
pid_t PostgresCluster::Spawn(const std::vector<std::string>& args) const {
  // execv needs a null-terminated array of non-const char pointers; here they point into args.
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const std::string log = folder_ / "log";
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // Groups and gid are changed before the uid, because after setuid the process could no longer
  // change them. Exit status 126 marks a failed setup and 127 a failed exec.
  if (as_other_user_ && (setgroups(0, nullptr) != 0 || setgid(gid_) != 0 || setuid(uid_) != 0))
    _exit(126);
  // SIGQUIT when the parent dies is the same immediate shutdown that Kill sends.
  prctl(PR_SET_PDEATHSIG, SIGQUIT);
  const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (out < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0 || chdir(folder_.path().c_str()) != 0)
    _exit(126);
  execv(argv[0], argv.data());
  _exit(127);
}

PostgresCluster::PostgresCluster() : bin_(ServerBinFolder()) {
  // initdb refuses to run as root: the cluster then belongs to the
  // postgres account that the server's package makes.
  if (geteuid() == 0) {
    const passwd* account = getpwnam("postgres");
    if (!account)
      throw std::runtime_error("running as root and there is no postgres user to run the server");
    uid_ = account->pw_uid;
    gid_ = account->pw_gid;
    as_other_user_ = true;
    if (chown(folder_.path().c_str(), uid_, gid_) != 0)
      throw std::runtime_error("cannot give the cluster's folder to the postgres user");
  }
  // Trust authentication for user postgres lets the url carry no password; --no-sync skips
  // flushing the new cluster to disk.
  const pid_t initdb =
      Spawn({bin_ + "/initdb", "-D", folder_ / "data", "-U", "postgres", "-A", "trust", "-E",
             "UTF8", "--locale=C", "--no-sync", "--no-instructions"});
  int status = 0;
  waitpid(initdb, &status, 0);
  // A death by signal and any nonzero exit both count as failure.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("initdb failed:\n" + LogTail(folder_ / "log"));
  // Only the port number that ListenOnLoopback fills in is kept; its socket is closed before
  // postgres binds that port.
  close(ListenOnLoopback(1, &port_));
  url_ = "postgresql://postgres@127.0.0.1:" + std::to_string(port_) + "/postgres";
  Start();
}

PostgresCluster::~PostgresCluster() {
  Kill();
}

void PostgresCluster::Start() {
  // -k puts the server's Unix socket in the temporary folder rather than a system one; fsync=off
  // saves time on a cluster that is thrown away.
  server_ = Spawn({bin_ + "/postgres", "-D", folder_ / "data", "-p", std::to_string(port_), "-k",
                   folder_.path(), "-c", "listen_addresses=127.0.0.1", "-c", "fsync=off"});
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Polls every 20 ms until the server accepts connections, giving up after 60 seconds.
  while (PQping(url_.c_str()) != PQPING_OK) {
    int status = 0;
    // WNOHANG notices a server that exited during startup without blocking; that wait also reaps
    // it, so server_ is cleared and the destructor's Kill will not wait on it again.
    if (waitpid(server_, &status, WNOHANG) == server_) {
      server_ = -1;
      throw std::runtime_error("postgres stopped:\n" + LogTail(folder_ / "log"));
    }
    if (std::chrono::steady_clock::now() > give_up) {
      Kill();
      throw std::runtime_error("postgres did not answer:\n" + LogTail(folder_ / "log"));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void PostgresCluster::Kill() {
  // Nothing runs, so Kill may be called twice, or from the destructor after a failed Start.
  if (server_ <= 0) return;
  // Immediate shutdown: the server stops its own processes and exits, once
  // they run again if they were frozen.
  kill(server_, SIGQUIT);
  // Frozen processes cannot act on SIGQUIT, so they are continued; without this the waitpid below
  // would never return after Freeze.
  SignalAll(SIGCONT);
  waitpid(server_, nullptr, 0);
  server_ = -1;
}

void PostgresCluster::Freeze() {
  SignalAll(SIGSTOP);
}

void PostgresCluster::Thaw() {
  SignalAll(SIGCONT);
}

// The server and the processes it started: one per connection, and its helpers.
void PostgresCluster::SignalAll(int signal) const {
  if (server_ <= 0) return;
  kill(server_, signal);
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    // Non-numeric /proc entries give 0 from atoi and are skipped.
    const pid_t pid = std::atoi(entry.path().filename().c_str());
    if (pid <= 0) continue;
    // /proc/PID/stat: pid (name) state ppid ...; the name may hold spaces.
    const std::string stat = ReadBytes(entry.path() / "stat");
    // Searching from the end for ')' steps over any parentheses inside the process name.
    const size_t after_name = stat.rfind(')');
    if (after_name == std::string::npos) continue;
    int parent = 0;
    // %*c skips the state letter and leaves the parent pid; only direct children of the server are
    // signalled.
    if (std::sscanf(stat.c_str() + after_name + 1, " %*c %d", &parent) == 1 && parent == server_)
      kill(pid, signal);
  }
}

}  // namespace velora::testing
