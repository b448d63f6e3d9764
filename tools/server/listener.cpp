#include "listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velora::server {

using Clock = std::chrono::steady_clock;

// An accepted connection, owned by the waiting room while it waits for a
// request's head and by an answering thread while its request is answered.
struct Connection {
  Connection(int socket, size_t requests) : socket(socket), requests_left(requests) {
    fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
    // Replies go out at once, not after the peer's delayed acknowledgement.
    const int yes = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  }
  ~Connection() {
    shutdown(socket, SHUT_RDWR);
    close(socket);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  size_t Unread() const { return received.size() - taken; }
  bool HasHead() const { return received.find("\r\n\r\n", taken) != std::string::npos; }
  // Forgets what the last request took.
  void DropTaken() {
    received.erase(0, taken);
    taken = 0;
  }
  // Reads what has come, at most `most` bytes; false when the peer is gone.
  bool Receive(size_t most) {
    char buffer[4096];
    const ssize_t got = recv(socket, buffer, std::min(most, sizeof buffer), 0);
    if (got > 0) received.append(buffer, static_cast<size_t>(got));
    return got > 0 || (got < 0 && (errno == EAGAIN || errno == EINTR));
  }
  // Best effort: the client may not be reading.
  void Refuse(const char* status) const {
    const std::string reply =
        std::string("HTTP/1.1 ") + status + "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
    send(socket, reply.data(), reply.size(), MSG_NOSIGNAL);
  }

  const int socket;
  std::string received;  // read from the socket; the bytes before `taken` are used
  size_t taken = 0;
  size_t requests_left;  // before the connection is closed
  Clock::time_point head_due;
};

namespace {

int Milliseconds(time_t seconds, time_t microseconds) {
  return static_cast<int>(seconds * 1000 + microseconds / 1000);
}

bool Wait(int socket, short event, int milliseconds) {
  pollfd entry{socket, event, 0};
  int ready;
  while ((ready = poll(&entry, 1, milliseconds)) < 0 && errno == EINTR) {
  }
  return ready > 0;
}

// The request as the library reads and writes it: first what the waiting
// room has read, then the socket, each wait bounded as the library's own
// sockets are.
class ConnectionStream final : public httplib::Stream {
 public:
  ConnectionStream(Connection& connection, int read_ms, int write_ms)
      : connection_(connection), read_ms_(read_ms), write_ms_(write_ms) {}

  bool is_readable() const override {
    return connection_.Unread() > 0 || Wait(connection_.socket, POLLIN, read_ms_);
  }
  bool is_writable() const override { return Wait(connection_.socket, POLLOUT, write_ms_); }

  ssize_t read(char* ptr, size_t size) override {
    if (connection_.Unread() == 0) {
      connection_.DropTaken();
      if (!is_readable() || !connection_.Receive(SIZE_MAX) || connection_.Unread() == 0) return -1;
    }
    const size_t count = std::min(size, connection_.Unread());
    std::copy_n(connection_.received.data() + connection_.taken, count, ptr);
    connection_.taken += count;
    return static_cast<ssize_t>(count);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    const ssize_t sent = send(connection_.socket, ptr, size, MSG_NOSIGNAL);
    if (sent < 0) return errno == EAGAIN || errno == EINTR ? 0 : -1;
    return sent;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    Address(getpeername, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    Address(getsockname, ip, port);
  }
  socket_t socket() const override { return connection_.socket; }

 private:
  void Address(int (*which)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    char text[INET6_ADDRSTRLEN] = {};
    if (which(connection_.socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) return;
    if (address.ss_family == AF_INET) {
      const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
      inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
      port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
      const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
      inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
      port = ntohs(v6.sin6_port);
    }
    ip = text;
  }

  Connection& connection_;
  const int read_ms_, write_ms_;
};

// The library hands each accepted connection to a task queue: the waiting
// room takes it at once, on the accepting thread.
class AtOnce final : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> job) override { job(); }
  void shutdown() override {}
};

// A request for several ranges of a file would be answered with each part
// in full, however many parts: it gets the whole file once instead.
void KeepOneRange(httplib::Request& request) {
  if (request.ranges.size() > 1) request.ranges.clear();
}

}  // namespace

// Connections waiting for the head of their next request, watched by one
// thread; each whose head has come whole goes to `ready`.
class WaitingRoom {
 public:
  using Ready = std::function<void(std::shared_ptr<Connection>)>;

  WaitingRoom(size_t head_bytes, std::chrono::milliseconds head_time, Ready ready)
      : head_bytes_(head_bytes),
        head_time_(head_time),
        ready_(std::move(ready)),
        wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
        watching_([this] { Watch(); }) {}
  ~WaitingRoom() {
    Close();
    close(wake_);
  }
  WaitingRoom(const WaitingRoom&) = delete;
  WaitingRoom& operator=(const WaitingRoom&) = delete;

  // A connection between requests: its next head is due within the head time.
  void Admit(std::shared_ptr<Connection> connection) {
    connection->DropTaken();
    connection->head_due = Clock::now() + head_time_;
    std::unique_lock lock(mutex_);
    if (closed_) return;
    if (connection->HasHead()) {
      lock.unlock();
      return ready_(std::move(connection));
    }
    if (connection->Unread() >= head_bytes_)
      return connection->Refuse("431 Request Header Fields Too Large");
    arriving_.push_back(std::move(connection));
    Wake();
  }

  // Closes every waiting connection and admits no more.
  void Close() {
    {
      std::lock_guard lock(mutex_);
      closed_ = true;
      arriving_.clear();
      Wake();
    }
    if (watching_.joinable()) watching_.join();
    waiting_.clear();
  }

 private:
  void Wake() const {
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = write(wake_, &one, sizeof one);
  }

  void Watch() {
    std::vector<pollfd> sockets;
    for (;;) {
      {
        std::lock_guard lock(mutex_);
        if (closed_) return;
        std::move(arriving_.begin(), arriving_.end(), std::back_inserter(waiting_));
        arriving_.clear();
      }
      sockets.assign(1, {wake_, POLLIN, 0});
      for (const auto& connection : waiting_) sockets.push_back({connection->socket, POLLIN, 0});
      if (poll(sockets.data(), sockets.size(), TimeToNextDue()) < 0 && errno != EINTR) return;
      uint64_t wakes;
      [[maybe_unused]] const auto read_count = read(wake_, &wakes, sizeof wakes);
      const auto now = Clock::now();
      std::vector<std::shared_ptr<Connection>> staying;
      for (size_t i = 0; i < waiting_.size(); ++i) {
        if (!Leaves(waiting_[i], sockets[i + 1].revents != 0, now))
          staying.push_back(std::move(waiting_[i]));
      }
      waiting_.swap(staying);
    }
  }

  // Whether the connection leaves the room: its head has come whole (it goes
  // to be answered), or it is closed.
  bool Leaves(const std::shared_ptr<Connection>& connection, bool readable,
              Clock::time_point now) const {
    if (readable) {
      if (!connection->Receive(head_bytes_ - connection->Unread())) return true;
      if (connection->HasHead()) {
        ready_(connection);
        return true;
      }
      if (connection->Unread() >= head_bytes_) {
        connection->Refuse("431 Request Header Fields Too Large");
        return true;
      }
    }
    if (now < connection->head_due) return false;
    if (connection->Unread() > 0) connection->Refuse("408 Request Timeout");
    return true;
  }

  int TimeToNextDue() const {
    if (waiting_.empty()) return -1;
    const auto next = std::min_element(waiting_.begin(), waiting_.end(),
                                       [](auto& a, auto& b) { return a->head_due < b->head_due; })
                          ->get()
                          ->head_due;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
    return static_cast<int>(std::max<decltype(left)>(left, 0));
  }

  const size_t head_bytes_;
  const std::chrono::milliseconds head_time_;
  const Ready ready_;
  const int wake_;
  std::mutex mutex_;
  bool closed_ = false;
  std::vector<std::shared_ptr<Connection>> arriving_;
  std::vector<std::shared_ptr<Connection>> waiting_;  // the watching thread's own
  std::thread watching_;
};

Listener::Listener(size_t threads, size_t head_bytes, std::chrono::milliseconds head_time)
    : threads_(threads), head_bytes_(head_bytes), head_time_(head_time) {
  new_task_queue = [] { return new AtOnce; };
  // The library's default shares the port with any later server of the same
  // user, which would split the players and their notes between the two.
  set_socket_options([](socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
}

Listener::~Listener() = default;

void Listener::LengthenQueue() {
  ::listen(svr_sock_, SOMAXCONN);
}

bool Listener::Serve() {
  answering_ = std::make_unique<httplib::ThreadPool>(threads_);
  room_ = std::make_unique<WaitingRoom>(head_bytes_, head_time_, [this](auto connection) {
    answering_->enqueue([this, connection] { Answer(connection); });
  });
  const bool served = listen_after_bind();
  // Waiting connections are closed; requests under way are answered.
  room_->Close();
  answering_->shutdown();
  room_.reset();
  answering_.reset();
  return served;
}

bool Listener::process_and_close_socket(socket_t socket) {
  room_->Admit(std::make_shared<Connection>(socket, keep_alive_max_count_));
  return true;
}

void Listener::Answer(const std::shared_ptr<Connection>& connection) {
  ConnectionStream stream(*connection, Milliseconds(read_timeout_sec_, read_timeout_usec_),
                          Milliseconds(write_timeout_sec_, write_timeout_usec_));
  const bool last = --connection->requests_left == 0;
  bool closed = false;
  if (process_request(stream, last, closed, KeepOneRange) && !closed && !last)
    room_->Admit(connection);
}

}  // namespace velora::server
