#pragma once
// An HTTP client: whole replies in memory, synchronous.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"

namespace velora {

struct HttpTimeouts {
  int connect_ms = 0;  // 0: no limit
  int read_ms = 0;     // longest silence while the reply comes; 0: no limit
  int total_ms = 0;    // the whole request, however the reply trickles; 0: no limit
};

// The request headers a client sends; they stay from one request to the next
// until changed.
enum class HttpHeaders {
  // A new client's: Accept "text/html, */*" and an old user agent's name.
  kStart,
  // What a file fetch sets: a browser's headers, gzip and deflate replies
  // accepted (and decoded). A form keeps its own content type.
  kBrowser,
};

// A longer reply is refused whole: a hostile server cannot fill the memory.
inline constexpr size_t kMaxHttpReplyBytes = 32 * 1024 * 1024;

// `text` fit for a query value or a path: every byte but letters, digits,
// "-._~" and those in `kept` written as "%" and two hexadecimal digits.
std::string PercentEncoded(std::string_view text, std::string_view kept = {});

struct FormField {
  std::string name, value;
};

// A request returns the body of a reply with a success status. Without one
// it throws PlatformError saying why: off line, no answer in time, an error
// status ("HTTP status 404"), a reply beyond the bound. Only http and https
// addresses are asked, redirects included; any other scheme is an error.
class Http {
 public:
  virtual ~Http() = default;
  virtual std::string Get(const std::string& url, const HttpTimeouts& timeouts) = 0;
  // A multipart/form-data POST.
  virtual std::string PostForm(const std::string& url, const std::vector<FormField>& fields,
                               const HttpTimeouts& timeouts) = 0;
  virtual void UseHeaders(HttpHeaders headers) = 0;
};

// Off line: every request fails.
class OfflineHttp final : public Http {
 public:
  std::string Get(const std::string&, const HttpTimeouts&) override { Offline(); }
  std::string PostForm(const std::string&, const std::vector<FormField>&,
                       const HttpTimeouts&) override {
    Offline();
  }
  void UseHeaders(HttpHeaders) override {}

 private:
  [[noreturn]] static void Offline() { throw PlatformError("off line"); }
};

// libcurl, with one connection handle (and its cookies) kept for the client's
// life. Its module (in `module_folder`) is loaded on the first request; without
// it the client says so once through `report` and is off line. `ca_file`, a
// PEM file, names the certificate authorities HTTPS servers are checked
// against in place of the system's bundle: for tests, which make their own.
std::unique_ptr<Http> MakeCurlHttp(std::function<void(const std::string&)> report,
                                   const std::string& module_folder,
                                   const std::string& ca_file = {});

}  // namespace velora
