#include "note_quota.h"

#include <algorithm>

namespace velora::server {

constexpr std::chrono::minutes kMinute(1);

NoteQuota::NoteQuota(size_t per_minute) : per_minute_(static_cast<double>(per_minute)) {}

bool NoteQuota::Take(const std::string& address) {
  const auto now = Clock::now();
  std::lock_guard lock(mutex_);
  ForgetFullBuckets(now);
  auto& [notes, filled] = buckets_.try_emplace(address, Bucket{per_minute_, now}).first->second;
  const std::chrono::duration<double> since = now - filled;
  notes = std::min(per_minute_, notes + per_minute_ * since / kMinute);
  filled = now;
  if (notes < 1) return false;
  notes -= 1;
  return true;
}

// A bucket untouched for a minute is full again, the same as none: the map
// holds only the addresses of the last minute or so.
void NoteQuota::ForgetFullBuckets(Clock::time_point now) {
  if (now - swept_ < kMinute) return;
  std::erase_if(buckets_, [&](const auto& entry) { return now - entry.second.filled >= kMinute; });
  swept_ = now;
}

}  // namespace velora::server
