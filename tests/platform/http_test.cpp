// The HTTP client against a server on the loopback interface and without its
// module, and the off-line client.
#include "platform/http.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "support/fixtures.h"

namespace velora {
namespace {

// Answers one request with `reply` and keeps what was asked.
class OneShotServer {
 public:
  explicit OneShotServer(std::string reply) : reply_(std::move(reply)) {
    listener_ = testing::ListenOnLoopback(1, &port_);
    thread_ = std::thread([this] { Serve(); });
  }
  ~OneShotServer() {
    if (thread_.joinable()) thread_.join();
    close(listener_);
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Only once the client has its reply.
  const std::string& Request() {
    if (thread_.joinable()) thread_.join();
    return request_;
  }

 private:
  void Serve() {
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) return;
    char buffer[4096];
    size_t header_end = std::string::npos, body_size = 0;
    while (header_end == std::string::npos || request_.size() < header_end + 4 + body_size) {
      const ssize_t got = read(connection, buffer, sizeof buffer);
      if (got <= 0) break;
      request_.append(buffer, static_cast<size_t>(got));
      header_end = request_.find("\r\n\r\n");
      const size_t length = request_.find("Content-Length: ");
      if (length != std::string::npos && length < header_end)
        body_size = std::stoul(request_.substr(length + 16));
    }
    // The client may hang up early; that must not end the test with SIGPIPE.
    [[maybe_unused]] const ssize_t sent =
        send(connection, reply_.data(), reply_.size(), MSG_NOSIGNAL);
    close(connection);
  }
  std::string reply_, request_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

constexpr HttpTimeouts kShort{2000, 2000};

TEST(CurlHttp, GetsTheBodyAndRefusesErrorStatuses) {
  const auto http = MakeCurlHttp(nullptr, VELORA_MODULE_DIR);
  const struct {
    const char* reply;
    bool ok;
    int status;
    const char* body;
  } cases[] = {
      {"HTTP/1.0 200 OK\r\nContent-Length: 6\r\n\r\nol\xE1\r\nx", true, 200, "ol\xE1\r\nx"},
      {"HTTP/1.0 404 Not Found\r\nContent-Length: 4\r\n\r\nnada", false, 404, "nada"},
  };
  for (const auto& c : cases) {
    OneShotServer server(c.reply);
    const HttpReply reply = http->Get(server.Url("/html/quillon/Teste/sala.jpg"), kShort);
    EXPECT_EQ(reply.ok, c.ok) << c.reply;
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(reply.body, c.body);
    EXPECT_EQ(reply.ok, reply.error.empty()) << reply.error;
    EXPECT_EQ(server.Request().rfind("GET /html/quillon/Teste/sala.jpg HTTP/1.1\r\n", 0), 0u)
        << server.Request();
  }
}

TEST(CurlHttp, PostsAMultipartForm) {
  const auto http = MakeCurlHttp(nullptr, VELORA_MODULE_DIR);
  OneShotServer server("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nOk");
  const HttpReply reply =
      http->PostForm(server.Url("/nota?Autor=Ana_Maria"), {{"Nota", "uma nota"}}, kShort);
  EXPECT_TRUE(reply.ok) << reply.error;
  EXPECT_EQ(reply.body, "Ok");
  const std::string& request = server.Request();
  EXPECT_EQ(request.rfind("POST /nota?Autor=Ana_Maria HTTP/1.1\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("multipart/form-data"), std::string::npos) << request;
  EXPECT_NE(request.find("name=\"Nota\"\r\n\r\numa nota\r\n"), std::string::npos) << request;
}

TEST(CurlHttp, RefusesRepliesLongerThanTheLimit) {
  const auto http = MakeCurlHttp(nullptr, VELORA_MODULE_DIR);
  const std::string limit = std::to_string(kMaxHttpReplyBytes);
  const std::string over = std::to_string(kMaxHttpReplyBytes + 1);
  const struct {
    std::string reply;
    bool ok;
  } cases[] = {
      {"HTTP/1.0 200 OK\r\nContent-Length: " + over + "\r\n\r\nshort", false},
      {"HTTP/1.0 200 OK\r\n\r\n" + std::string(kMaxHttpReplyBytes + 1, 'x'), false},
      {"HTTP/1.0 200 OK\r\nContent-Length: " + limit + "\r\n\r\n" +
           std::string(kMaxHttpReplyBytes, 'x'),
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply.substr(0, 40));
    OneShotServer server(c.reply);
    const HttpReply reply = http->Get(server.Url("/"), kShort);
    EXPECT_EQ(reply.ok, c.ok) << reply.error;
    EXPECT_EQ(reply.body.size(), c.ok ? kMaxHttpReplyBytes : 0u);
  }
}

TEST(CurlHttp, AClosedConnectionIsAnErrorNotAReply) {
  const auto http = MakeCurlHttp(nullptr, VELORA_MODULE_DIR);
  OneShotServer server("");
  const HttpReply reply = http->Get(server.Url("/"), kShort);
  EXPECT_FALSE(reply.ok);
  EXPECT_EQ(reply.status, 0);
  EXPECT_FALSE(reply.error.empty());
}

// "/hops/N" sends the client on to "/hops/N-1", and "/hops/0" answers;
// "/to?url" sends it to any address.
class RedirectingServer {
 public:
  RedirectingServer() {
    server_.Get(R"(/hops/(\d+))", [](const httplib::Request& request, httplib::Response& reply) {
      const int left = std::stoi(request.matches[1]);
      if (left == 0) return reply.set_content("fim", "text/plain");
      reply.set_redirect("/hops/" + std::to_string(left - 1));
    });
    server_.Get("/to", [](const httplib::Request& request, httplib::Response& reply) {
      reply.set_redirect(request.get_param_value("url"));
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~RedirectingServer() {
    server_.stop();
    thread_.join();
  }
  RedirectingServer(const RedirectingServer&) = delete;
  RedirectingServer& operator=(const RedirectingServer&) = delete;
  std::string Port() const { return std::to_string(port_); }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + Port() + path; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

TEST(CurlHttp, FollowsAFewRedirectsToHttpOnly) {
  RedirectingServer server;
  const struct {
    std::string path;
    bool ok;
  } cases[] = {
      {"/hops/5", true},
      {"/hops/6", false},
      {"/to?url=http%3A%2F%2F127.0.0.1%3A" + server.Port() + "%2Fhops%2F0", true},
      {"/to?url=file%3A%2F%2F%2Fetc%2Fpasswd", false},
      {"/to?url=ftp%3A%2F%2F127.0.0.1%2Fx", false},
      {"/to?url=dict%3A%2F%2F127.0.0.1%2Fx", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto http = MakeCurlHttp(nullptr, VELORA_MODULE_DIR);
    const HttpReply reply = http->Get(server.Url(c.path), kShort);
    EXPECT_EQ(reply.ok, c.ok) << reply.error;
    EXPECT_EQ(reply.body, c.ok ? "fim" : "") << reply.error;
  }
}

TEST(CurlHttp, WithoutItsModuleItSaysSoOnceAndIsOffLine) {
  testing::TempDir empty_folder;
  std::vector<std::string> said;
  const auto note = [&](const std::string& text) { said.push_back(text); };
  const auto http = MakeCurlHttp(note, empty_folder.path());
  EXPECT_EQ(http->Get("http://127.0.0.1/", kShort).error, "off line");
  EXPECT_FALSE(http->PostForm("http://127.0.0.1/", {{"a", "b"}}, kShort).ok);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("libvelora_http_curl.so"), std::string::npos) << said[0];
}

TEST(OfflineHttp, EveryRequestFails) {
  OfflineHttp http;
  EXPECT_FALSE(http.Get("http://127.0.0.1/", kShort).ok);
  EXPECT_FALSE(http.PostForm("http://127.0.0.1/", {{"a", "b"}}, kShort).ok);
  EXPECT_EQ(http.Get("http://127.0.0.1/", kShort).error, "off line");
}

}  // namespace
}  // namespace velora
