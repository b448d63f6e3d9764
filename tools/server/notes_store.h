// Where the game server keeps the players' notes. SQLite is the embedded
// default; another database only has to answer these three questions.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace velora::server {

struct Note {
  std::string prefix;  // the game's folder name
  std::string category;
  std::string author;
  std::string player_code;
  std::string text;
};

class NotesStore {
 public:
  virtual ~NotesStore() = default;
  virtual void Save(const Note& note) = 0;
  virtual long Count(const std::string& prefix, const std::string& category) = 0;
  // Notes of a category are numbered from 1 in the order they were saved.
  virtual std::optional<std::string> Load(const std::string& prefix, const std::string& category,
                                          long number) = 0;
};

// The PostgreSQL database of a postgresql:// or postgres:// URL; anything
// else names an SQLite file.
std::unique_ptr<NotesStore> OpenNotesStore(const std::string& where);

}  // namespace velora::server
