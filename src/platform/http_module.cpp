// The HTTP back end, loaded from its module when the first request needs it.
#include <memory>

#include "platform/error.h"
#include "platform/http.h"
#include "platform/modules/entries.h"
#include "platform/shared_module.h"

namespace velora {
namespace {

// Stands in for the curl client: the first call of any method loads the module, and every call is
// forwarded to it, or to an offline client when loading failed.
class HttpModule final : public Http {
 public:
  HttpModule(std::function<void(const std::string&)> report, std::string folder,
             std::string ca_file)
      : report_(std::move(report)), folder_(std::move(folder)), ca_file_(std::move(ca_file)) {}

  std::string Get(const std::string& url, const HttpTimeouts& timeouts) override {
    return Loaded().Get(url, timeouts);
  }
  std::string PostForm(const std::string& url, const std::vector<FormField>& fields,
                       const HttpTimeouts& timeouts) override {
    return Loaded().PostForm(url, fields, timeouts);
  }
  void UseHeaders(HttpHeaders headers) override { Loaded().UseHeaders(headers); }

 private:
  // Loading is tried only once; after a failure every later request goes to offline_ and throws
  // "off line", with no retry and no second report.
  Http& Loaded() {
    if (!tried_) {
      tried_ = true;
      backend_ = Load();
    }
    return backend_ ? *backend_ : offline_;
  }

  std::unique_ptr<Http> Load() {
    try {
      const auto make = reinterpret_cast<decltype(&velora_make_curl_http)>(
          FindModuleEntry(folder_ + "/" + kHttpModule, "velora_make_curl_http"));
      // The entry returns a new client that this unique_ptr now owns; an empty ca_file_ passes an
      // empty string, meaning the system's bundle.
      return std::unique_ptr<Http>(make(ca_file_.c_str()));
    } catch (const PlatformError& error) {
      // Only PlatformError is caught here; report_ may be empty, and then the failure is silent.
      if (report_) report_(std::string("off line: ") + error.what());
      return nullptr;
    }
  }

  std::function<void(const std::string&)> report_;
  std::string folder_;
  std::string ca_file_;
  bool tried_ = false;
  std::unique_ptr<Http> backend_;
  OfflineHttp offline_;
};

}  // namespace

std::unique_ptr<Http> MakeCurlHttp(std::function<void(const std::string&)> report,
                                   const std::string& module_folder, const std::string& ca_file) {
  return std::make_unique<HttpModule>(std::move(report), module_folder, ca_file);
}

}  // namespace velora
