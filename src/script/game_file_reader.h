#pragma once
// Every read of a game file goes through here, so that a game that lives
// partly on its server (configuration line 103) gets each file fetched
// before it is used.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "script/config_table.h"

namespace velora {

class Clock;
class Http;
class MessagePump;
class TraceSink;

// How far the start-up file list goes; no real game comes near. A list that
// reaches one stops there, and the trace says which.
struct FileListBounds {
  size_t names = 10'000;
  uint64_t bytes = uint64_t{256} << 20;  // fetched in all
  uint64_t ms = 5 * 60'000;              // from the list's request on
};

// A name that holds ".gif", ".png", ".jpg" or ".bmp" names a picture; the
// server's pictures go to the image folder.
bool IsPictureName(const std::string& name);
// ".gif", ".jpg" or ".png" in the name: how links and laid-out text tell a
// picture from a label (a ".bmp" is a label there).
bool NamesLinkPicture(const std::string& name);

class GameFileReader {
 public:
  // `prefix` names the game's folder on the server. The configuration and
  // the folders are read at each use, since a game start changes them.
  // What went wrong with a file, which no script line tells, goes to `trace`.
  GameFileReader(Http& http, MessagePump& pump, std::string server, const ConfigTable& config,
                 std::string prefix, const std::string& game_folder,
                 const std::string& image_folder, TraceSink* trace = nullptr);

  // The path to read a file of the game folder or a picture from.
  std::string GameFile(const std::string& name);
  std::string Picture(const std::string& name);
  std::vector<std::string> ReadLines(const std::string& name);
  // Fetches the file when line 103 asks for it. A failed fetch leaves the
  // local copy as it was; it is not an error.
  void FetchBeforeUse(const std::string& name);
  // The server's list of the game's files, each fetched (line 104, at
  // start-up), until the player quits or a bound is reached. Its time is the
  // real time the network takes, whatever clock the game runs by: the caller
  // hands in a clock of real time.
  void FetchFileList(const Clock& real_time, const FileListBounds& bounds = {});
  // A trace line of its own about a game file: a fetch, a save or a read
  // that failed and was let go.
  void Trace(const std::string& note);

 private:
  // The bytes fetched and saved; 0 when none.
  size_t Fetch(const std::string& name);
  bool ServerCopyIsNewer(const std::string& name);
  Http& http_;
  // Events are handled before each fetch; a quit stops the file list.
  MessagePump& pump_;
  const std::string server_;
  const ConfigTable& config_;
  const std::string prefix_;
  const std::string& game_folder_;
  const std::string& image_folder_;
  TraceSink* const trace_;
};

}  // namespace velora
