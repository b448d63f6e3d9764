// The HTML page's browser over Qt WebEngine. Built as a module so that a
// game that never shows an HTML page never loads Chromium.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QOpenGLContext>
#include <QPointer>
#include <QTimer>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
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

// What the page may load: what lies in the folder of the page the player
// shows (its pictures, styles, scripts, fonts and sounds, and the game's
// other pages) and what the page makes itself. Its scripts read no file,
// and nothing comes from elsewhere on the machine or from the web, so that
// what is written into the page (other players' notes, web replies) can
// neither read the player's files nor send the page's text away.
class PageFolder : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  // None when the page is not a local file.
  void SetPage(const QUrl& page) {
    folder_ = page.isLocalFile() ? QDir::cleanPath(QFileInfo(page.toLocalFile()).path()) + '/'
                                 : QString();
  }
  void interceptRequest(QWebEngineUrlRequestInfo& request) override {
    request.block(!Allows(request));
  }

 private:
  bool Allows(const QWebEngineUrlRequestInfo& request) const {
    const QUrl url = request.requestUrl();
    if (IsMadeInPage(url)) return true;
    return url.isLocalFile() && IsShownContent(request.resourceType()) && !folder_.isEmpty() &&
           QDir::cleanPath(url.toLocalFile()).startsWith(folder_);
  }
  static bool IsMadeInPage(const QUrl& url) {
    const QString scheme = url.scheme();
    return scheme == QLatin1String("data") || scheme == QLatin1String("blob") ||
           scheme == QLatin1String("about");
  }
  // Not what a script reads (requests, frames, workers): a script can read
  // what a frame of the same origin shows.
  static bool IsShownContent(QWebEngineUrlRequestInfo::ResourceType type) {
    using Info = QWebEngineUrlRequestInfo;
    return type == Info::ResourceTypeMainFrame || type == Info::ResourceTypeImage ||
           type == Info::ResourceTypeStylesheet || type == Info::ResourceTypeScript ||
           type == Info::ResourceTypeFontResource || type == Info::ResourceTypeMedia;
  }

  QString folder_;  // ends in "/"; empty: no local file
};

// The player's hand on the page: a click, or a key that follows a link.
// Only just after one may the page send the player to a web address, as a
// browser lets a page open a window only then.
class Hand : public QObject {
 public:
  explicit Hand(QWidget* view) : QObject(view), view_(view) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  // Once for each click or key, within a browser's own moment after it.
  bool Take() {
    const bool fresh = since_.isValid() && since_.elapsed() < kMomentMs;
    since_.invalidate();
    return fresh;
  }
  void Forget() { since_.invalidate(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (IsHand(*event) && OnView(watched)) since_.start();
    return false;
  }

 private:
  static constexpr qint64 kMomentMs = 5000;
  static bool IsHand(const QEvent& event) {
    if (event.type() == QEvent::MouseButtonRelease) return true;
    if (event.type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent&>(event).key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
  }
  bool OnView(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && (widget == view_ || view_->isAncestorOf(widget));
  }

  QWidget* view_;
  QElapsedTimer since_;
};

class LinkPage : public QWebEnginePage {
 public:
  LinkPage(QWidget* view, std::function<void(const QUrl&)> request_link,
           std::function<void(const QUrl&)> web_link)
      : QWebEnginePage(view),
        request_link_(std::move(request_link)),
        web_link_(std::move(web_link)),
        folder_(new PageFolder(this)),
        hand_(new Hand(view)) {
    QWebEngineSettings& s = *settings();
    s.setDefaultTextEncoding(QStringLiteral("windows-1252"));
    // The pictures of the page's folder load only so; `folder_` keeps the
    // rest of the machine out of reach.
    s.setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    s.setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s.setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    setUrlRequestInterceptor(folder_);
    QObject::connect(
        this, &QWebEnginePage::newWindowRequested, this,
        [this](QWebEngineNewWindowRequest& request) { LeaveFor(request.requestedUrl()); });
  }
  // The player's own page, which may load what lies beside it.
  void Show(const QUrl& page) {
    folder_->SetPage(page);
    hand_->Forget();
  }

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool main_frame) override {
    if (!main_frame) return true;  // what a frame loads is `folder_`'s to judge
    if (IsRequestLink(url)) {
      request_link_(url);
      return false;
    }
    // The page the player shows, or another page beside it.
    if (type == NavigationTypeTyped || url.isLocalFile()) return true;
    LeaveFor(url);
    return false;
  }

 private:
  // Web addresses go to the desktop's browser, when the player asked.
  void LeaveFor(const QUrl& url) {
    if (IsWebAddress(url) && hand_->Take()) web_link_(url);
  }

  std::function<void(const QUrl&)> request_link_, web_link_;
  PageFolder* folder_;
  Hand* hand_;
};

class WebEngineBrowser final : public Browser {
 public:
  explicit WebEngineBrowser(QWidget* parent) : view_(new QWebEngineView(parent)) {
    page_ = new LinkPage(
        view_, [this](const QUrl& url) { Report(url); },
        [this](const QUrl& url) {
          if (on_web_link) on_web_link(url.toString(QUrl::FullyEncoded).toStdString());
        });
    view_->setPage(page_);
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
    const QUrl url(QString::fromStdString(address));
    page_->Show(url);
    view_->setUrl(url);
  }
  void LoadHtml(const std::string& html) override {
    loading_ = true;
    page_->Show(QUrl());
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
  LinkPage* page_;  // the view's
  bool loading_ = false;
};

}  // namespace

extern "C" velora::Browser* velora_make_webengine_browser(QWidget* parent) {
  ShareContext();
  return new WebEngineBrowser(parent);
}
