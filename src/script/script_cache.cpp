#include "script/script_cache.h"

#include "script/script_file.h"

namespace velora {
namespace {

// FAT keeps file times in steps of two seconds; other file systems' are finer.
constexpr int64_t kFileTimeStepNs = 3'000'000'000;

}  // namespace

ScriptLines ScriptCache::Load(const std::string& folder, const std::string& file, bool scrambled) {
  const std::string path = folder + file;
  // Taken before reading: a change while it is read shows next time.
  const std::optional<FileStamp> stamp = GameFileStamp(path);
  const auto found = entries_.find(path);
  if (stamp && found != entries_.end()) {
    const Entry& kept = found->second;
    if (kept.settled && kept.stamp == *stamp && kept.scrambled == scrambled) return kept.lines;
  }
  ScriptLines lines;
  lines.Replace(ReadScriptFile(folder, file, scrambled));
  if (stamp) {
    entries_[path] = {*stamp, stamp->modified_ns < FileClockNs() - kFileTimeStepNs, scrambled,
                      lines};
  } else if (found != entries_.end()) {
    entries_.erase(found);
  }
  return lines;
}

void ScriptCache::Forget(const std::string& folder, const std::string& file) {
  entries_.erase(folder + file);
}

}  // namespace velora
