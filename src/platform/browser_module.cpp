// The HTML page's browser, Qt WebEngine from its module, loaded when the
// first HTML page is shown.
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/application.h"
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/modules/entries.h"
#include "platform/qt_bridge.h"
#include "platform/shared_module.h"
#include "platform/text_codec.h"

namespace velora {
namespace {

// The module's browser speaks UTF-8; the player's text is Windows-1252.
class Win1252Browser final : public Browser {
 public:
  explicit Win1252Browser(std::unique_ptr<Browser> inner) : inner_(std::move(inner)) {
    inner_->on_navigated = [this](const std::string& address) {
      if (on_navigated) on_navigated(Utf8ToWin1252(address));
    };
    inner_->on_web_link = [this](const std::string& address) {
      if (on_web_link) on_web_link(Utf8ToWin1252(address));
    };
  }
  void SetBounds(int left, int top, int width, int height) override {
    inner_->SetBounds(left, top, width, height);
  }
  void Navigate(const std::string& address) override { inner_->Navigate(MixedToUtf8(address)); }
  void LoadHtml(const std::string& html) override { inner_->LoadHtml(Win1252ToUtf8(html)); }
  void Stop() override { inner_->Stop(); }
  bool Loading() const override { return inner_->Loading(); }
  void Focus() override { inner_->Focus(); }

 private:
  std::unique_ptr<Browser> inner_;
};

// Chromium's sandbox cannot start as root, and a player needs no GPU for
// its pages (nor has one in a container or offscreen). Its log goes to
// standard error, so only fatal lines stay unless the toolkit's messages are
// shown. A setting of the user's own stays.
void PrepareChromium() {
  if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  std::string flags = ::geteuid() == 0 ? "--no-sandbox --disable-gpu" : "--disable-gpu";
  if (!ToolkitMessagesShown()) flags += " --log-level=3";
  ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str(), 0);
}

class WebEngineBrowsers final : public BrowserMaker {
 public:
  WebEngineBrowsers(std::function<void(const std::string&)> report, std::string folder,
                    std::function<void(const std::string&)> open_web_address)
      : report_(std::move(report)),
        folder_(std::move(folder)),
        open_web_address_(std::move(open_web_address)) {}

  std::unique_ptr<Browser> Make(Control& parent) override {
    if (!tried_) {
      tried_ = true;
      PrepareChromium();
      try {
        make_ = reinterpret_cast<decltype(make_)>(
            FindModuleEntry(folder_ + "/" + kBrowserModule, "velora_make_webengine_browser"));
      } catch (const PlatformError& error) {
        if (report_) report_(std::string("no HTML page: ") + error.what());
      }
    }
    if (!make_) return nullptr;
    auto browser =
        std::make_unique<Win1252Browser>(std::unique_ptr<Browser>(make_(parent.impl().widget)));
    browser->on_web_link = open_web_address_;
    return browser;
  }

 private:
  std::function<void(const std::string&)> report_;
  std::string folder_;
  std::function<void(const std::string&)> open_web_address_;
  bool tried_ = false;
  decltype(&velora_make_webengine_browser) make_ = nullptr;
};

}  // namespace

std::unique_ptr<BrowserMaker> MakeWebEngineBrowsers(
    std::function<void(const std::string&)> report, const std::string& module_folder,
    std::function<void(const std::string&)> open_web_address) {
  return std::make_unique<WebEngineBrowsers>(std::move(report), module_folder,
                                             std::move(open_web_address));
}

}  // namespace velora
