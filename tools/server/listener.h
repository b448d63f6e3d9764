// cpp-httplib's server, with the threads that answer requests kept for
// requests: a connection waits for the head of its next request (its line
// and headers) in a waiting room of its own, watched by one thread, and
// takes an answering thread only once that head has come whole. A client
// sending its head a line at a time, or idling on a kept connection, then
// holds a socket, never a thread.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <memory>

namespace velora::server {

struct Connection;
class WaitingRoom;

class Listener : public httplib::Server {
 public:
  // `head_bytes` and `head_time` bound a request's head: how large it may
  // grow, and how long after connecting, or after the reply before, it may
  // take to come whole.
  Listener(size_t threads, size_t head_bytes, std::chrono::milliseconds head_time);
  ~Listener() override;
  // After binding: the library listens with a queue of five, and players
  // connecting at once beyond it are dropped or reset by the kernel.
  void LengthenQueue();
  // Serves until stop(); returns false when serving failed.
  bool Serve();

 private:
  // The library's hand-over of each accepted connection.
  bool process_and_close_socket(socket_t socket) override;
  void Answer(const std::shared_ptr<Connection>& connection);

  const size_t threads_;
  const size_t head_bytes_;
  const std::chrono::milliseconds head_time_;
  std::unique_ptr<httplib::ThreadPool> answering_;
  std::unique_ptr<WaitingRoom> room_;
};

}  // namespace velora::server
