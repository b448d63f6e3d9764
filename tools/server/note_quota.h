// How many notes each client address may save: a bucket of a minute's notes
// per address, filled again evenly over the minute. A player saves a note
// now and then; a client saving note after note is held to the rate.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace velora::server {

class NoteQuota {
 public:
  explicit NoteQuota(size_t per_minute);
  // Takes one note from the address's bucket; false when it is empty.
  bool Take(const std::string& address);

 private:
  using Clock = std::chrono::steady_clock;
  struct Bucket {
    double notes;
    Clock::time_point filled;
  };
  void ForgetFullBuckets(Clock::time_point now);

  const double per_minute_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  Clock::time_point swept_ = Clock::now();
};

}  // namespace velora::server
