// The HTML page's browser over Qt WebEngine. Built as a module so that a
// game that never shows an HTML page never loads Chromium.
#include <QCoreApplication>
#include <QOpenGLContext>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "platform/browser.h"
#include "platform/modules/entries.h"

// Qt's own, for programs that load Qt WebEngine late: the context every
// browser shares, which a program made before it was loaded does not have.
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

using velora::Browser;

// Made when the first browser is, not at the program's start, so that a
// game without HTML pages makes no graphics context.
void ShareContext() {
  if (qt_gl_global_share_context()) return;
  auto* context = new QOpenGLContext(QCoreApplication::instance());
  context->create();
  qt_gl_set_global_share_context(context);
}

// A link with "Scp=" in its address runs a request of the game instead of
// loading; it is reported after the browser's own event has returned.
QString Address(const QUrl& url) {
  return QUrl::fromPercentEncoding(url.toEncoded());
}

bool IsRequestLink(const QUrl& url) {
  return Address(url).contains(QLatin1String("Scp="));
}

bool IsWebAddress(const QUrl& url) {
  const QString scheme = url.scheme();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
         scheme == QLatin1String("mailto");
}

// The page a link that asks for a new window loads in: it hands the address
// to the desktop's browser and goes away.
class OutsidePage : public QWebEnginePage {
 public:
  OutsidePage(QObject* parent, std::function<void(const QUrl&)> web_link)
      : QWebEnginePage(parent), web_link_(std::move(web_link)) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    if (IsWebAddress(url)) web_link_(url);
    deleteLater();
    return false;
  }

 private:
  std::function<void(const QUrl&)> web_link_;
};

class LinkPage : public QWebEnginePage {
 public:
  LinkPage(QObject* parent, std::function<void(const QUrl&)> request_link,
           std::function<void(const QUrl&)> web_link)
      : QWebEnginePage(parent),
        request_link_(std::move(request_link)),
        web_link_(std::move(web_link)) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool main_frame) override {
    if (!main_frame) return true;
    if (IsRequestLink(url)) {
      request_link_(url);
      return false;
    }
    if (type == NavigationTypeLinkClicked && IsWebAddress(url)) {
      web_link_(url);
      return false;
    }
    return true;
  }
  QWebEnginePage* createWindow(WebWindowType) override { return new OutsidePage(this, web_link_); }

 private:
  std::function<void(const QUrl&)> request_link_, web_link_;
};

class WebEngineBrowser final : public Browser {
 public:
  explicit WebEngineBrowser(QWidget* parent) : view_(new QWebEngineView(parent)) {
    auto* page = new LinkPage(
        view_, [this](const QUrl& url) { Report(url); },
        [this](const QUrl& url) {
          if (on_web_link) on_web_link(url.toString(QUrl::FullyEncoded).toStdString());
        });
    page->settings()->setDefaultTextEncoding(QStringLiteral("windows-1252"));
    view_->setPage(page);
    QObject::connect(view_, &QWebEngineView::loadFinished, view_, [this](bool) {
      loading_ = false;
      Report(view_->url());
    });
    view_->show();
  }
  ~WebEngineBrowser() override {
    if (view_) delete view_.data();  // unless its parent went first
  }

  void SetBounds(int left, int top, int width, int height) override {
    view_->setGeometry(left, top, width, height);
  }
  void Navigate(const std::string& address) override {
    loading_ = true;
    view_->setUrl(QUrl(QString::fromStdString(address)));
  }
  void LoadHtml(const std::string& html) override {
    loading_ = true;
    view_->setHtml(QString::fromStdString(html));
  }
  void Stop() override { view_->stop(); }
  bool Loading() const override { return loading_; }
  void Focus() override { view_->setFocus(); }

 private:
  // From the message loop: the handler runs scripts, which must not run
  // inside the browser's own callbacks.
  void Report(const QUrl& url) {
    const std::string address = Address(url).toStdString();
    QTimer::singleShot(0, view_, [this, address] {
      if (on_navigated) on_navigated(address);
    });
  }

  QPointer<QWebEngineView> view_;
  bool loading_ = false;
};

}  // namespace

extern "C" velora::Browser* velora_make_webengine_browser(QWidget* parent) {
  ShareContext();
  return new WebEngineBrowser(parent);
}
