#pragma once
// Scripts kept between requests, split and with their labels found, and
// read again only when their file has changed.
#include <string>
#include <unordered_map>

#include "platform/files.h"
#include "script/script_lines.h"

namespace velora {

class ScriptCache {
 public:
  // The script in `folder` + `file`, read as ReadScriptFile reads it.
  // Throws PlatformError when it has to be read and cannot be.
  ScriptLines Load(const std::string& folder, const std::string& file, bool scrambled);
  // For a file that may have been replaced behind its stamp's back.
  void Forget(const std::string& folder, const std::string& file);

 private:
  struct Entry {
    FileStamp stamp;
    // The file's time was older than the coarsest file-time step when it was
    // read, so a later write gives it another time (or, in place with the
    // time set back, another change time).
    bool settled = false;
    bool scrambled = false;
    ScriptLines lines;
  };
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace velora
