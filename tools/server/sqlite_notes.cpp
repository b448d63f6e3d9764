#include "sqlite_notes.h"

#include <sqlite3.h>

#include <stdexcept>
#include <vector>

namespace velora::server {
namespace {

[[noreturn]] void Fail(sqlite3* db, const char* what) {
  throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

// A prepared statement with its text values bound in order; values never
// become part of the SQL text.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql, const std::vector<std::string>& values) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail(db, "prepare");
    for (size_t i = 0; i < values.size(); ++i) {
      if (sqlite3_bind_text(stmt_, static_cast<int>(i + 1), values[i].data(),
                            static_cast<int>(values[i].size()), SQLITE_TRANSIENT) != SQLITE_OK)
        Fail(db, "bind");
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void BindInt(int index, long value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail(db_, "bind");
  }
  // True while a row is there to read.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db_, "step");
  }
  long Int(int column) { return static_cast<long>(sqlite3_column_int64(stmt_, column)); }
  std::string Text(int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

SqliteNotes::SqliteNotes(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open the notes database " + path + ": " + message);
  }
  sqlite3_busy_timeout(db_, 5000);
  // The write-ahead log keeps a saved note through a crash without waiting
  // for the disk at each save.
  const char* schema =
      "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
      "CREATE TABLE IF NOT EXISTS notes ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT, prefix TEXT NOT NULL, category TEXT NOT NULL,"
      " author TEXT NOT NULL, player_code TEXT NOT NULL, text TEXT NOT NULL,"
      " saved_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP);"
      "CREATE INDEX IF NOT EXISTS notes_by_category ON notes (prefix, category, id);";
  if (sqlite3_exec(db_, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    const std::string message = sqlite3_errmsg(db_);
    sqlite3_close(db_);
    throw std::runtime_error("cannot create the notes table: " + message);
  }
}

SqliteNotes::~SqliteNotes() {
  sqlite3_close(db_);
}

void SqliteNotes::Save(const Note& note) {
  std::lock_guard lock(mutex_);
  Statement insert(db_,
                   "INSERT INTO notes (prefix, category, author, player_code, text)"
                   " VALUES (?, ?, ?, ?, ?)",
                   {note.prefix, note.category, note.author, note.player_code, note.text});
  insert.Step();
}

long SqliteNotes::Count(const std::string& prefix, const std::string& category) {
  std::lock_guard lock(mutex_);
  Statement count(db_, "SELECT COUNT(*) FROM notes WHERE prefix = ? AND category = ?",
                  {prefix, category});
  return count.Step() ? count.Int(0) : 0;
}

std::optional<std::string> SqliteNotes::Load(const std::string& prefix, const std::string& category,
                                             long number) {
  if (number < 1) return std::nullopt;
  std::lock_guard lock(mutex_);
  Statement load(db_,
                 "SELECT text FROM notes WHERE prefix = ? AND category = ?"
                 " ORDER BY id LIMIT 1 OFFSET ?",
                 {prefix, category});
  load.BindInt(3, number - 1);
  if (!load.Step()) return std::nullopt;
  return load.Text(0);
}

}  // namespace velora::server
