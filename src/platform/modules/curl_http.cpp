// HTTP over libcurl, built as a module of its own.
#include <curl/curl.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/error.h"
#include "platform/http.h"
#include "platform/modules/entries.h"

namespace velora {
namespace {

// Taking less than was given ends the request with a write error.
size_t Collect(char* data, size_t size, size_t count, void* body) {
  auto& text = *static_cast<std::string*>(body);
  if (text.size() + size * count > kMaxHttpReplyBytes) return 0;
  text.append(data, size * count);
  return size * count;
}

constexpr const char* kStartHeaders[] = {
    "Accept: text/html, */*",
    "User-Agent: Mozilla/3.0 (compatible; Indy Library)",
};
constexpr const char* kBrowserHeaders[] = {
    "Accept: text/html, */*",
    "Accept-Charset: utf-8",
    "Content-Type: application/json;odata=light;charset=utf-8;",
    "Connection: keep-alive",
    "User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like "
    "Gecko) Chrome/58.0.3029.96 Safari/537.36",
    "Accept-Encoding: gzip, deflate",
    "Accept-Language: pt-BR,pt;q=0.8,en-US;q=0.6,en;q=0.4",
    "Cache-Control: no-cache",
};
// Replies compressed as the browser headers allow are decoded.
constexpr char kBrowserEncodings[] = "gzip, deflate";

using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// A form's content type names its boundary: the set's own would hide it.
HeaderList HeaderLines(HttpHeaders set, bool form) {
  curl_slist* list = nullptr;
  const std::span<const char* const> lines = set == HttpHeaders::kBrowser
                                                 ? std::span<const char* const>(kBrowserHeaders)
                                                 : std::span<const char* const>(kStartHeaders);
  for (const char* line : lines)
    if (!(form && std::string_view(line).starts_with("Content-Type:")))
      list = curl_slist_append(list, line);
  return HeaderList(list, curl_slist_free_all);
}

class CurlHttp final : public Http {
 public:
  explicit CurlHttp(std::string ca_file) : ca_file_(std::move(ca_file)) {}
  ~CurlHttp() override {
    if (!started_) return;
    if (handle_) curl_easy_cleanup(handle_);
    curl_global_cleanup();
  }
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  std::string Get(const std::string& url, const HttpTimeouts& timeouts) override {
    Start();
    curl_easy_setopt(handle_, CURLOPT_HTTPGET, 1L);
    return Perform(url, timeouts, HeaderLines(headers_, false));
  }

  std::string PostForm(const std::string& url, const std::vector<FormField>& fields,
                       const HttpTimeouts& timeouts) override {
    Start();
    // The handle lets go of the form however the request ends.
    struct Form {
      CURL* handle;
      curl_mime* mime;
      ~Form() {
        curl_easy_setopt(handle, CURLOPT_MIMEPOST, nullptr);
        curl_mime_free(mime);
      }
    } form{handle_, curl_mime_init(handle_)};
    for (const FormField& field : fields) {
      curl_mimepart* part = curl_mime_addpart(form.mime);
      curl_mime_name(part, field.name.c_str());
      curl_mime_data(part, field.value.data(), field.value.size());
    }
    curl_easy_setopt(handle_, CURLOPT_MIMEPOST, form.mime);
    return Perform(url, timeouts, HeaderLines(headers_, true));
  }

  void UseHeaders(HttpHeaders headers) override { headers_ = headers; }

 private:
  // Every option a request may change is set again, so nothing of the
  // previous request carries over; connections and cookies stay.
  std::string Perform(const std::string& url, const HttpTimeouts& timeouts,
                      const HeaderList& headers) {
    curl_easy_setopt(handle_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect_ms));
    // Silence for that long (less than a byte a second) ends the request.
    curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_LIMIT, timeouts.read_ms > 0 ? 1L : 0L);
    curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_TIME,
                     static_cast<long>((timeouts.read_ms + 999) / 1000));
    curl_easy_setopt(handle_, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total_ms));
    curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle_, CURLOPT_ACCEPT_ENCODING,
                     headers_ == HttpHeaders::kBrowser ? kBrowserEncodings : nullptr);
    std::string body;
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, &body);
    const CURLcode code = curl_easy_perform(handle_);
    curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, nullptr);
    long status = 0;
    curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_WRITE_ERROR || code == CURLE_FILESIZE_EXCEEDED)
      throw PlatformError("reply longer than " + std::to_string(kMaxHttpReplyBytes) + " bytes");
    if (code == CURLE_UNSUPPORTED_PROTOCOL)
      throw PlatformError("only http and https addresses are asked");
    if (code != CURLE_OK) throw PlatformError(curl_easy_strerror(code));
    if (status >= 400) throw PlatformError("HTTP status " + std::to_string(status));
    return body;
  }

  // On first use: the library's start-up (its TLS among it) costs a game
  // that never goes on line a noticeable part of its own start-up.
  void Start() {
    if (!started_) {
      started_ = true;
      curl_global_init(CURL_GLOBAL_DEFAULT);
      handle_ = curl_easy_init();
      if (handle_) SetLastingOptions();
    }
    if (!handle_) throw PlatformError("no HTTP client");
  }

  // Set once for the program's life: resetting the handle between requests
  // would drop the cookie engine's pending list without freeing it.
  void SetLastingOptions() {
    curl_easy_setopt(handle_, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle_, CURLOPT_MAXREDIRS, 5L);
    // A game's address could otherwise read a local file (file://) or send
    // raw bytes to any port (gopher://, dict://).
    curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle_, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(kMaxHttpReplyBytes));
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, Collect);
    if (!ca_file_.empty()) curl_easy_setopt(handle_, CURLOPT_CAINFO, ca_file_.c_str());
  }

  std::string ca_file_;
  HttpHeaders headers_ = HttpHeaders::kStart;
  bool started_ = false;
  CURL* handle_ = nullptr;
};

}  // namespace

}  // namespace velora

velora::Http* velora_make_curl_http(const char* ca_file) {
  return new velora::CurlHttp(ca_file);
}
