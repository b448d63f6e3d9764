// The HTTP client against a server on the loopback interface and without its
// module, and the off-line client.
#include "platform/http.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/error.h"
#include "support/fixtures.h"

namespace velora {
namespace {

// Answers one request with `reply` and keeps what was asked.
class OneShotServer {
 public:
  // ListenOnLoopback fills port_ before the thread starts, so Url works at once.
  explicit OneShotServer(std::string reply) : reply_(std::move(reply)) {
    listener_ = testing::ListenOnLoopback(1, &port_);
    thread_ = std::thread([this] { Serve(); });
  }
  ~OneShotServer() {
    // Joined before close so the serving thread is done with listener_ before it is closed.
    if (thread_.joinable()) thread_.join();
    close(listener_);
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Only once the client has its reply.
  const std::string& Request() {
    // The join makes request_ readable: the thread writes it until the reply has been sent.
    if (thread_.joinable()) thread_.join();
    return request_;
  }

 private:
  void Serve() {
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) return;
    char buffer[4096];
    size_t header_end = std::string::npos, body_size = 0;
    // Reads until the blank line and the whole body have arrived. With the headers ending at 100
    // and Content-Length 8, it needs 100 + 4 + 8 = 112 bytes. A Content-Length after the blank
    // line is body text and is ignored.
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

// What a request came back with: the body of a success, or why it failed.
struct Outcome {
  bool ok = false;
  std::string body, error;
};
// Turns a PlatformError into an Outcome so cases compare fields. Other exceptions propagate and
// fail the test.
Outcome Ask(const std::function<std::string()>& request) {
  try {
    return {true, request(), ""};
  } catch (const PlatformError& e) {
    return {false, "", e.what()};
  }
}

TEST(CurlHttp, GetsTheBodyAndRefusesErrorStatuses) {
  // The second argument is the folder the module is loaded from. The bodies show a reply comes
  // back byte for byte, CR LF and a non-ASCII byte included, while an error status gives an error
  // and no body.
  const auto http = MakeCurlHttp(nullptr, VELORA_MODULE_DIR);
  const struct {
    const char* reply;
    bool ok;
    const char* body;
    const char* error;
  } cases[] = {
      {"HTTP/1.0 200 OK\r\nContent-Length: 6\r\n\r\nol\xE1\r\nx", true, "ol\xE1\r\nx", ""},
      {"HTTP/1.0 404 Not Found\r\nContent-Length: 4\r\n\r\nnada", false, "", "HTTP status 404"},
  };
  for (const auto& c : cases) {
    OneShotServer server(c.reply);
    const Outcome reply =
        Ask([&] { return http->Get(server.Url("/html/quillon/Teste/sala.jpg"), kShort); });
    EXPECT_EQ(reply.ok, c.ok) << c.reply;
    EXPECT_EQ(reply.body, c.body);
    EXPECT_EQ(reply.error, c.error);
    // The client asks with an HTTP/1.1 request line, even though the server answers as 1.0.
    EXPECT_EQ(server.Request().rfind("GET /html/quillon/Teste/sala.jpg HTTP/1.1\r\n", 0), 0u)
        << server.Request();
  }
}

TEST(CurlHttp, PostsAMultipartForm) {
  const auto http = MakeCurlHttp(nullptr, VELORA_MODULE_DIR);
  OneShotServer server("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nOk");
  const Outcome reply = Ask([&] {
    // The query string stays in the request line, and each field becomes one named part of the
    // multipart body.
    return http->PostForm(server.Url("/nota?Autor=Ana_Maria"), {{"Nota", "uma nota"}}, kShort);
  });
  EXPECT_TRUE(reply.ok) << reply.error;
  EXPECT_EQ(reply.body, "Ok");
  const std::string& request = server.Request();
  EXPECT_EQ(request.rfind("POST /nota?Autor=Ana_Maria HTTP/1.1\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("multipart/form-data"), std::string::npos) << request;
  EXPECT_NE(request.find("name=\"Nota\"\r\n\r\numa nota\r\n"), std::string::npos) << request;
}

TEST(CurlHttp, RefusesRepliesLongerThanTheLimit) {
  const auto http = MakeCurlHttp(nullptr, VELORA_MODULE_DIR);
  // A declared length over the limit is refused even though only five bytes follow. A body with no
  // length that grows one byte past the limit is refused too. Exactly the limit is accepted, so
  // the bound is inclusive.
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
    const Outcome reply = Ask([&] { return http->Get(server.Url("/"), kShort); });
    EXPECT_EQ(reply.ok, c.ok) << reply.error;
    EXPECT_EQ(reply.body.size(), c.ok ? kMaxHttpReplyBytes : 0u);
  }
}

TEST(CurlHttp, AClosedConnectionIsAnErrorNotAReply) {
  const auto http = MakeCurlHttp(nullptr, VELORA_MODULE_DIR);
  // An empty reply means the server closes right after reading the request.
  OneShotServer server("");
  const Outcome reply = Ask([&] { return http->Get(server.Url("/"), kShort); });
  EXPECT_FALSE(reply.ok);
  EXPECT_FALSE(reply.error.empty());
}

TEST(CurlHttp, AsksHttpAndHttpsAddressesOnly) {
  testing::TempDir folder;
  testing::WriteBytes(folder / "segredo", "chave");
  int port = 0;
  const int listener = testing::ListenOnLoopback(1, &port);
  const std::string local = "://127.0.0.1:" + std::to_string(port) + "/x";
  // The local file exists and the listener stays open, so a success would return data. Each
  // failure here must come from the scheme check, which also ignores case ("FILE").
  const std::string addresses[] = {
      "file://" + (folder / "segredo"),
      "FILE://" + (folder / "segredo"),
      "gopher" + local,
      "dict" + local,
      "ftp" + local,
      "telnet" + local,
  };
  const auto http = MakeCurlHttp(nullptr, VELORA_MODULE_DIR);
  for (const std::string& address : addresses) {
    SCOPED_TRACE(address);
    const Outcome reply = Ask([&] { return http->Get(address, kShort); });
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.body, "");
    EXPECT_NE(reply.error.find("only http and https"), std::string::npos) << reply.error;
    EXPECT_FALSE(Ask([&] { return http->PostForm(address, {{"a", "b"}}, kShort); }).ok);
  }
  close(listener);
}

// Sends a reply's head, then its body a byte every tenth of a second for ten
// seconds, until the client hangs up.
class DrippingServer {
 public:
  // Declares a 100-byte body but sends one byte every 100 ms. It stops when a send fails, so the
  // destructor's join waits at most about ten seconds.
  DrippingServer() {
    listener_ = testing::ListenOnLoopback(1, &port_);
    thread_ = std::thread([this] { Serve(); });
  }
  ~DrippingServer() {
    thread_.join();
    close(listener_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  void Serve() {
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) return;
    char buffer[4096];
    // The request is read once and ignored; only the timing of the reply matters.
    [[maybe_unused]] const ssize_t got = read(connection, buffer, sizeof buffer);
    const std::string head = "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n";
    bool open = send(connection, head.data(), head.size(), MSG_NOSIGNAL) > 0;
    for (int i = 0; i < 100 && open; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      open = send(connection, "x", 1, MSG_NOSIGNAL) > 0;
    }
    close(connection);
  }
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// Ten bytes a second never trip the silence bound; only the total one ends it.
TEST(CurlHttp, ATricklingReplyEndsAtTheTotalBound) {
  DrippingServer server;
  const auto http = MakeCurlHttp(nullptr, VELORA_MODULE_DIR);
  const auto start = std::chrono::steady_clock::now();
  const Outcome reply = Ask([&] { return http->Get(server.Url(), {2000, 2000, 500}); });
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(reply.ok);
  EXPECT_FALSE(reply.error.empty());
  // A client that waited for the whole body would take ten seconds; under five shows a bound on
  // the whole request ended it.
  EXPECT_LT(took, std::chrono::seconds(5));
}

// The header lines of a request, sorted, without those every request has
// whatever its headers (Host, a body's length); a form's boundary is left out.
std::vector<std::string> HeaderLines(const std::string& request) {
  std::vector<std::string> lines;
  const size_t end = request.find("\r\n\r\n");
  size_t start = request.find("\r\n") + 2;
  while (start < end) {
    const size_t stop = request.find("\r\n", start);
    std::string line = request.substr(start, stop - start);
    start = stop + 2;
    if (line.starts_with("Host: ") || line.starts_with("Content-Length: ")) continue;
    if (line.starts_with("Content-Type: multipart/form-data;"))
      line = "Content-Type: multipart/form-data";
    lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Sorted like HeaderLines' output: Accept, then User-Agent.
const std::vector<std::string> kStartHeaders = {
    "Accept: text/html, */*",
    "User-Agent: Mozilla/3.0 (compatible; Indy Library)",
};
// A GET with these headers still carries a JSON Content-Type, while a form replaces it with
// multipart/form-data.
std::vector<std::string> BrowserHeaders(const char* content_type) {
  std::vector<std::string> lines = {
      "Accept-Charset: utf-8",
      "Accept-Encoding: gzip, deflate",
      "Accept-Language: pt-BR,pt;q=0.8,en-US;q=0.6,en;q=0.4",
      "Accept: text/html, */*",
      "Cache-Control: no-cache",
      "Connection: keep-alive",
      std::string("Content-Type: ") + content_type,
      "User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like "
      "Gecko) Chrome/58.0.3029.96 Safari/537.36",
  };
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The headers stay set from one request to the next, until changed.
TEST(CurlHttp, SendsTheHeadersLastSet) {
  const struct {
    const char* what;
    std::vector<HttpHeaders> sets;
    bool form;
    std::vector<std::string> headers;
  } cases[] = {
      {"a new client", {}, false, kStartHeaders},
      {"a new client's form",
       {},
       true,
       [] {
         auto lines = kStartHeaders;
         // Inserting at index 1 keeps the list sorted, since "Content-Type" falls between "Accept"
         // and "User-Agent".
         lines.insert(lines.begin() + 1, "Content-Type: multipart/form-data");
         return lines;
       }()},
      {"browser headers",
       {HttpHeaders::kBrowser},
       false,
       BrowserHeaders("application/json;odata=light;charset=utf-8;")},
      {"a form with browser headers",
       {HttpHeaders::kBrowser},
       true,
       BrowserHeaders("multipart/form-data")},
      {"back to the start", {HttpHeaders::kBrowser, HttpHeaders::kStart}, false, kStartHeaders},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto http = MakeCurlHttp(nullptr, VELORA_MODULE_DIR);
    for (const HttpHeaders set : c.sets) {
      // Each earlier request needs its own server, because a OneShotServer answers only once.
      OneShotServer earlier("HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n");
      http->Get(earlier.Url("/"), kShort);
      http->UseHeaders(set);
    }
    OneShotServer server("HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n");
    const Outcome reply = Ask([&] {
      return c.form ? http->PostForm(server.Url("/"), {{"Nota", "x"}}, kShort)
                    : http->Get(server.Url("/"), kShort);
    });
    EXPECT_TRUE(reply.ok) << reply.error;
    EXPECT_EQ(HeaderLines(server.Request()), c.headers) << server.Request();
  }
}

TEST(CurlHttp, DecodesTheCompressionItAccepts) {
  using namespace std::string_literals;
  const struct {
    const char* encoding;
    std::string body;
  } cases[] = {
      {"gzip",
       "\x1F\x8B\x08\x00\x00\x00\x00\x00\x02\x03\xCB\xCF\x49\xD4\x51\xC8\x2D\xCD\x4B\xC9\x07\x00"
       "\xD2\x64\x57\xC9\x0A\x00\x00\x00"s},
      {"deflate", "\x78\x9C\xCB\xCF\x49\xD4\x51\xC8\x2D\xCD\x4B\xC9\x07\x00\x13\x9E\x03\xAC"s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.encoding);
    const auto http = MakeCurlHttp(nullptr, VELORA_MODULE_DIR);
    // Browser headers advertise gzip and deflate. The reply names its encoding, and the client
    // must return the decoded text.
    http->UseHeaders(HttpHeaders::kBrowser);
    OneShotServer server(std::string("HTTP/1.0 200 OK\r\nContent-Encoding: ") + c.encoding +
                         "\r\nContent-Length: " + std::to_string(c.body.size()) + "\r\n\r\n" +
                         c.body);
    const Outcome reply = Ask([&] { return http->Get(server.Url("/"), kShort); });
    EXPECT_TRUE(reply.ok) << reply.error;
    EXPECT_EQ(reply.body, "ola, mundo");
  }
}

// Serves on a free loopback port for its own life.
class Running {
 public:
  // Binds a free loopback port, serves on a thread, and spins until the server runs, so the first
  // request is not refused.
  explicit Running(httplib::Server& server) : server_(server) {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~Running() {
    server_.stop();
    thread_.join();
  }
  // Not copyable: the serving thread refers to this object's server.
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
  std::string Port() const { return std::to_string(port_); }

 private:
  httplib::Server& server_;
  int port_ = 0;
  std::thread thread_;
};

// "/hops/N" sends the client on to "/hops/N-1", and "/hops/0" answers;
// "/to?url" sends it to any address.
class RedirectingServer {
 public:
  RedirectingServer() {
    // The captured N counts the hops left, so /hops/N takes N redirects before answering "fim".
    server_.Get(R"(/hops/(\d+))", [](const httplib::Request& request, httplib::Response& reply) {
      const int left = std::stoi(request.matches[1]);
      if (left == 0) return reply.set_content("fim", "text/plain");
      reply.set_redirect("/hops/" + std::to_string(left - 1));
    });
    server_.Get("/to", [](const httplib::Request& request, httplib::Response& reply) {
      reply.set_redirect(request.get_param_value("url"));
    });
    // Held in an optional so serving starts only after both routes are registered.
    running_.emplace(server_);
  }
  std::string Port() const { return running_->Port(); }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + Port() + path; }

 private:
  httplib::Server server_;
  std::optional<Running> running_;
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
    const Outcome reply = Ask([&] { return http->Get(server.Url(c.path), kShort); });
    EXPECT_EQ(reply.ok, c.ok) << reply.error;
    EXPECT_EQ(reply.body, c.ok ? "fim" : "") << reply.error;
  }
}

// A cookie a server sets comes back with later requests, whatever the
// headers were changed to meanwhile.
TEST(CurlHttp, KeepsCookiesBetweenRequests) {
  httplib::Server server;
  server.Get("/entra", [](const httplib::Request&, httplib::Response& reply) {
    reply.set_header("Set-Cookie", "sessao=42; Path=/");
    reply.set_content("ok", "text/plain");
  });
  server.Get("/quem", [](const httplib::Request& request, httplib::Response& reply) {
    reply.set_content(request.get_header_value("Cookie"), "text/plain");
  });
  Running running(server);
  const std::string base = "http://127.0.0.1:" + running.Port();
  const auto http = MakeCurlHttp(nullptr, VELORA_MODULE_DIR);
  // No cookie yet, so the echoed Cookie header is empty.
  EXPECT_EQ(http->Get(base + "/quem", kShort), "");
  EXPECT_NO_THROW(http->Get(base + "/entra", kShort));
  EXPECT_EQ(http->Get(base + "/quem", kShort), "sessao=42");
  http->UseHeaders(HttpHeaders::kBrowser);
  // Switching header sets keeps the cookie the client already holds.
  EXPECT_EQ(http->Get(base + "/quem", kShort), "sessao=42");
}

// A key and its certificate, both also written as PEM files.
struct Identity {
  std::string certificate_file, key_file;
  // A P-256 key is generated for each Identity, and both members free their object through the
  // matching OpenSSL function.
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{EVP_EC_gen("P-256"), EVP_PKEY_free};
  std::unique_ptr<X509, decltype(&X509_free)> certificate{X509_new(), X509_free};
};

// The context gives the extension both the issuer and the subject. The extension is freed after
// X509_add_ext because the certificate keeps its own copy.
void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  ASSERT_NE(extension, nullptr) << value;
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

// A certificate valid for this hour, named `name` ("IP:..." or "DNS:...")
// and signed by `issuer`; without a name, an authority's; without an issuer,
// self-signed.
std::unique_ptr<Identity> MakeIdentity(const std::string& folder, const std::string& file,
                                       const char* name, const Identity* issuer) {
  // A process-wide counter gives every certificate a distinct serial. The validity runs from an
  // hour before now to an hour after.
  static long serial = 0;
  auto identity = std::make_unique<Identity>();
  X509* certificate = identity->certificate.get();
  X509* signer = issuer ? issuer->certificate.get() : certificate;
  X509_set_version(certificate, X509_VERSION_3);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), ++serial);
  X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
  X509_set_pubkey(certificate, identity->key.get());
  X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(file.c_str()), -1, -1, 0);
  // A self-signed certificate takes its own subject as issuer and signs with its own key.
  X509_set_issuer_name(certificate, X509_get_subject_name(signer));
  if (name) {
    AddExtension(certificate, signer, NID_subject_alt_name, name);
  } else {
    AddExtension(certificate, signer, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate, signer, NID_key_usage, "critical,keyCertSign");
  }
  X509_sign(certificate, issuer ? issuer->key.get() : identity->key.get(), EVP_sha256());

  identity->certificate_file = folder + "/" + file + ".pem";
  identity->key_file = folder + "/" + file + ".key";
  // The PEM files are what TlsServer loads and what a client receives as its trusted authority.
  FILE* out = std::fopen(identity->certificate_file.c_str(), "w");
  PEM_write_X509(out, certificate);
  std::fclose(out);
  out = std::fopen(identity->key_file.c_str(), "w");
  PEM_write_PrivateKey(out, identity->key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(out);
  return identity;
}

// An HTTPS server on loopback that answers "/" with "seguro".
class TlsServer {
 public:
  explicit TlsServer(const Identity& identity)
      : server_(identity.certificate_file.c_str(), identity.key_file.c_str()) {
    server_.Get("/", [](const httplib::Request&, httplib::Response& reply) {
      reply.set_content("seguro", "text/plain");
    });
    // Serving starts only if the certificate and key loaded, so IsValid reports whether Url may be
    // used.
    if (server_.is_valid()) running_.emplace(server_);
  }
  bool IsValid() const { return running_.has_value(); }
  std::string Url() const { return "https://127.0.0.1:" + running_->Port() + "/"; }

 private:
  httplib::SSLServer server_;
  std::optional<Running> running_;
};

// A test authority, the certificates it signed and one it did not.
class CertificateTest : public ::testing::Test {
 protected:
  testing::TempDir folder;
  // Members are built in declaration order: folder first, then the authority before the
  // certificates it signs, so this order must hold.
  const std::unique_ptr<Identity> authority = MakeIdentity(folder.path(), "ca", nullptr, nullptr);
  const std::unique_ptr<Identity> loopback =
      MakeIdentity(folder.path(), "loopback", "IP:127.0.0.1", authority.get());
  const std::unique_ptr<Identity> elsewhere =
      MakeIdentity(folder.path(), "elsewhere", "DNS:elsewhere.example", authority.get());
  const std::unique_ptr<Identity> self_signed =
      MakeIdentity(folder.path(), "self", "IP:127.0.0.1", nullptr);
};

// The refusal must be the certificate's: the same server is reached once its
// authority is trusted and the name matches.
TEST_F(CertificateTest, HttpsServersAreCheckedAgainstTrustedAuthorities) {
  // An empty authority file means only the system's authorities are trusted. The error must
  // mention "certificate" exactly when the request fails, so each refusal comes from verification
  // rather than the connection.
  const struct {
    const char* what;
    const Identity& server;
    bool authority_trusted;
    bool ok;
  } cases[] = {
      {"signed by a trusted authority, for this address", *loopback, true, true},
      {"signed by an authority the system does not know", *loopback, false, false},
      {"signed by a trusted authority, for another name", *elsewhere, true, false},
      {"self-signed, for this address", *self_signed, true, false},
      {"self-signed, the system's authorities", *self_signed, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TlsServer server(c.server);
    ASSERT_TRUE(server.IsValid());
    const auto http = MakeCurlHttp(nullptr, VELORA_MODULE_DIR,
                                   c.authority_trusted ? authority->certificate_file : "");
    const Outcome reply = Ask([&] { return http->Get(server.Url(), kShort); });
    EXPECT_EQ(reply.ok, c.ok) << reply.error;
    EXPECT_EQ(reply.body, c.ok ? "seguro" : "");
    EXPECT_EQ(reply.error.find("certificate") != std::string::npos, !c.ok) << reply.error;
  }
}

TEST_F(CertificateTest, ARedirectToHttpsIsCheckedToo) {
  TlsServer elsewhere_server(*elsewhere), loopback_server(*loopback);
  ASSERT_TRUE(elsewhere_server.IsValid() && loopback_server.IsValid());
  RedirectingServer redirecting;
  // Following a redirect from plain http to https still checks the certificate: the one named for
  // elsewhere.example fails at 127.0.0.1.
  const auto http = MakeCurlHttp(nullptr, VELORA_MODULE_DIR, authority->certificate_file);
  const struct {
    const TlsServer& target;
    bool ok;
  } cases[] = {{loopback_server, true}, {elsewhere_server, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.Url());
    const Outcome reply =
        Ask([&] { return http->Get(redirecting.Url("/to?url=" + c.target.Url()), kShort); });
    EXPECT_EQ(reply.ok, c.ok) << reply.error;
    EXPECT_EQ(reply.body, c.ok ? "seguro" : "");
  }
}

TEST(CurlHttp, WithoutItsModuleItSaysSoOnceAndIsOffLine) {
  testing::TempDir empty_folder;
  std::vector<std::string> said;
  const auto note = [&](const std::string& text) { said.push_back(text); };
  // An empty folder holds no module, so the client works off line.
  const auto http = MakeCurlHttp(note, empty_folder.path());
  EXPECT_EQ(Ask([&] { return http->Get("http://127.0.0.1/", kShort); }).error, "off line");
  EXPECT_FALSE(Ask([&] { return http->PostForm("http://127.0.0.1/", {{"a", "b"}}, kShort); }).ok);
  // Two failed requests still yield one note, and it names the module that was missing.
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("libvelora_http_curl.so"), std::string::npos) << said[0];
}

TEST(OfflineHttp, EveryRequestFails) {
  OfflineHttp http;
  EXPECT_FALSE(Ask([&] { return http.Get("http://127.0.0.1/", kShort); }).ok);
  EXPECT_FALSE(Ask([&] { return http.PostForm("http://127.0.0.1/", {{"a", "b"}}, kShort); }).ok);
  // The off-line client fails with the same "off line" text as a client without its module.
  EXPECT_EQ(Ask([&] { return http.Get("http://127.0.0.1/", kShort); }).error, "off line");
}

}  // namespace
}  // namespace velora
