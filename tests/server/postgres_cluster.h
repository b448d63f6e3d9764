#pragma once
// A PostgreSQL server of a test's own: a fresh cluster in a temporary folder,
// listening on a free loopback port, stopped and removed at the end.
#include <sys/types.h>

#include <string>
#include <vector>

#include "support/fixtures.h"

namespace velora::testing {

class PostgresCluster {
 public:
  // Throws, saying what is missing, when the cluster cannot be started.
  PostgresCluster();
  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  const std::string& url() const { return url_; }
  // Kills the server at once, as a crash would; Start() brings it back on the
  // same port with the same data.
  void Kill();
  void Start();
  // Stops the server and every process of it where it is, as a hung host
  // would: connections stay open and nothing answers. Thaw() lets them go on.
  void Freeze();
  void Thaw();

 private:
  // Runs a program of the server inside the folder, its output going to the
  // folder's log, as the cluster's owner.
  pid_t Spawn(const std::vector<std::string>& args) const;
  void SignalAll(int signal) const;

  // Under /tmp whatever TMPDIR says: the postgres account must be able to
  // reach it, and the server's socket path must stay short.
  TempDir folder_{"/tmp"};
  std::string bin_;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  bool as_other_user_ = false;
  int port_ = 0;
  std::string url_;
  pid_t server_ = -1;
};

}  // namespace velora::testing
