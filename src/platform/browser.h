#pragma once
// The embedded HTML browser of the HTML page. Texts and addresses are
// Windows-1252, as game text is.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/shell.h"

namespace velora {

class Control;

class Browser {
 public:
  virtual ~Browser() = default;
  // Within the control it was made in.
  virtual void SetBounds(int left, int top, int width, int height) = 0;
  virtual void Navigate(const std::string& address) = 0;
  // Shows an HTML text, without a file.
  virtual void LoadHtml(const std::string& html) = 0;
  virtual void Stop() = 0;
  // Until the page asked for last has loaded, or failed to.
  virtual bool Loading() const = 0;
  virtual void Focus() = 0;
  // Each address the browser navigates to, once it has (or has tried):
  // pages it loads and links followed in it.
  std::function<void(const std::string& address)> on_navigated;
  // A web address followed from the page, for the desktop's browser: the
  // page itself never leaves for the web.
  std::function<void(const std::string& address)> on_web_link;
};

// Makes the browsers; none is made before the first HTML page needs one.
class BrowserMaker {
 public:
  virtual ~BrowserMaker() = default;
  // A browser shown in `parent`; null when there can be none.
  virtual std::unique_ptr<Browser> Make(Control& parent) = 0;
};

// Shows nothing and has loaded at once; remembers what it was asked, for
// tests, which play its navigations themselves.
class NullBrowser final : public Browser {
 public:
  void SetBounds(int, int, int width, int height) override {
    this->width = width;
    this->height = height;
  }
  void Navigate(const std::string& address) override { addresses.push_back(address); }
  void LoadHtml(const std::string& text) override { html = text; }
  void Stop() override {}
  bool Loading() const override { return false; }
  void Focus() override { ++focused; }
  std::vector<std::string> addresses;
  std::string html;
  int width = 0, height = 0, focused = 0;
};

class NullBrowserMaker final : public BrowserMaker {
 public:
  std::unique_ptr<Browser> Make(Control&) override {
    auto browser = std::make_unique<NullBrowser>();
    made.push_back(browser.get());
    return browser;
  }
  std::vector<NullBrowser*> made;  // owned by whoever asked
};

// Qt WebEngine, whose module (in `module_folder`) is loaded when the first
// browser is made. Without it there is no browser, and `report` says why once.
// Web addresses followed from its pages go to `open_web_address`.
std::unique_ptr<BrowserMaker> MakeWebEngineBrowsers(
    std::function<void(const std::string&)> report, const std::string& module_folder,
    std::function<void(const std::string&)> open_web_address = OpenWebAddress);

}  // namespace velora
