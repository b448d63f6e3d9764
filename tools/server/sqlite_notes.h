#pragma once

#include <mutex>
#include <string>

#include "notes_store.h"

struct sqlite3;

namespace velora::server {

// One connection shared by the server's threads behind a lock: notes are
// small and rare, and a single writer keeps their numbering gap-free.
class SqliteNotes final : public NotesStore {
 public:
  explicit SqliteNotes(const std::string& path);  // ":memory:" for a throwaway store
  ~SqliteNotes() override;
  SqliteNotes(const SqliteNotes&) = delete;
  SqliteNotes& operator=(const SqliteNotes&) = delete;

  void Save(const Note& note) override;
  long Count(const std::string& prefix, const std::string& category) override;
  std::optional<std::string> Load(const std::string& prefix, const std::string& category,
                                  long number) override;

 private:
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace velora::server
