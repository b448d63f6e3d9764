// HTTP over libcurl, built as a module of its own.
#include <curl/curl.h>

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

  HttpReply Get(const std::string& url, const HttpTimeouts& timeouts) override {
    if (!Prepare(url, timeouts)) return {false, 0, {}, "no HTTP client"};
    return Perform();
  }

  HttpReply PostForm(const std::string& url, const std::vector<FormField>& fields,
                     const HttpTimeouts& timeouts) override {
    if (!Prepare(url, timeouts)) return {false, 0, {}, "no HTTP client"};
    curl_mime* form = curl_mime_init(handle_);
    for (const FormField& field : fields) {
      curl_mimepart* part = curl_mime_addpart(form);
      curl_mime_name(part, field.name.c_str());
      curl_mime_data(part, field.value.data(), field.value.size());
    }
    curl_easy_setopt(handle_, CURLOPT_MIMEPOST, form);
    HttpReply reply = Perform();
    curl_easy_setopt(handle_, CURLOPT_MIMEPOST, nullptr);
    curl_mime_free(form);
    return reply;
  }

 private:
  // Every option a request may change is set again, so nothing of the
  // previous request carries over; connections and cookies stay.
  bool Prepare(const std::string& url, const HttpTimeouts& timeouts) {
    Start();
    if (!handle_) return false;
    curl_easy_setopt(handle_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle_, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect_ms));
    // Silence for that long (less than a byte a second) ends the request.
    curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_LIMIT, timeouts.read_ms > 0 ? 1L : 0L);
    curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_TIME,
                     static_cast<long>((timeouts.read_ms + 999) / 1000));
    return true;
  }

  HttpReply Perform() {
    HttpReply reply;
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, &reply.body);
    const CURLcode code = curl_easy_perform(handle_);
    long status = 0;
    curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
    reply.status = static_cast<int>(status);
    if (code == CURLE_WRITE_ERROR || code == CURLE_FILESIZE_EXCEEDED) {
      reply.body.clear();
      reply.error = "reply longer than " + std::to_string(kMaxHttpReplyBytes) + " bytes";
    } else if (code != CURLE_OK) {
      reply.error = curl_easy_strerror(code);
    } else if (status >= 400) {
      reply.error = "HTTP status " + std::to_string(status);
    } else {
      reply.ok = true;
    }
    return reply;
  }

  // On first use: the library's start-up (its TLS among it) costs a game
  // that never goes on line a noticeable part of its own start-up.
  void Start() {
    if (started_) return;
    started_ = true;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    handle_ = curl_easy_init();
    if (!handle_) return;
    // Set once for the program's life: resetting the handle between requests
    // would drop the cookie engine's pending list without freeing it.
    curl_easy_setopt(handle_, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle_, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle_, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(kMaxHttpReplyBytes));
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle_, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, Collect);
    if (!ca_file_.empty()) curl_easy_setopt(handle_, CURLOPT_CAINFO, ca_file_.c_str());
  }

  std::string ca_file_;
  bool started_ = false;
  CURL* handle_ = nullptr;
};

}  // namespace

}  // namespace velora

velora::Http* velora_make_curl_http(const char* ca_file) {
  return new velora::CurlHttp(ca_file);
}
