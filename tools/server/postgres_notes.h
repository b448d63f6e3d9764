#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "notes_store.h"

struct pg_conn;

namespace velora::server {

// Notes in a PostgreSQL database, for servers that share one store. A
// libpq connection serves one thread at a time, so the server's threads
// borrow connections from a small pool: a handful keeps the database busy,
// and each one costs the database a process, so more would only queue there.
class PostgresNotes final : public NotesStore {
 public:
  // `url` is a libpq connection URL (postgresql://user@host:port/database).
  // Nothing is asked of the database before the first request: until it
  // answers, requests fail. A query the database has not answered within
  // `patience` fails, well before the player stops waiting for the server's
  // reply.
  explicit PostgresNotes(std::string url, size_t connections = 8,
                         std::chrono::milliseconds patience = std::chrono::seconds(5));
  ~PostgresNotes() override;
  PostgresNotes(const PostgresNotes&) = delete;
  PostgresNotes& operator=(const PostgresNotes&) = delete;

  void Save(const Note& note) override;
  long Count(const std::string& prefix, const std::string& category) override;
  std::optional<std::string> Load(const std::string& prefix, const std::string& category,
                                  long number) override;

 private:
  class Lease;
  pg_conn* Borrow();
  pg_conn* Open();
  void GiveBack(pg_conn* connection);

  const std::string url_;
  const size_t most_connections_;
  const std::chrono::milliseconds patience_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<pg_conn*> idle_;
  size_t open_ = 0;
  std::atomic<bool> has_tables_{false};
};

}  // namespace velora::server
