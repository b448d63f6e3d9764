#include "notes_store.h"

#include "postgres_notes.h"
#include "sqlite_notes.h"

namespace velora::server {

std::unique_ptr<NotesStore> OpenNotesStore(const std::string& where) {
  if (where.starts_with("postgresql://") || where.starts_with("postgres://"))
    return std::make_unique<PostgresNotes>(where);
  return std::make_unique<SqliteNotes>(where);
}

}  // namespace velora::server
