#include "platform/controls.h"

#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyleOptionSlider>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextLayout>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "platform/application.h"
#include "platform/error.h"
#include "platform/fonts.h"
#include "platform/qt_bridge.h"
#include "platform/text_codec.h"

namespace velora {

namespace {

MouseButton ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    case Qt::RightButton:
      return MouseButton::Right;
    default:
      return MouseButton::None;
  }
}

MouseEvent Translate(const QMouseEvent* e) {
  MouseEvent m;
  const QPoint p = e->position().toPoint();
  m.x = p.x();
  m.y = p.y();
  m.button = ButtonOf(e->button());
  m.shift = e->modifiers() & Qt::ShiftModifier;
  m.control = e->modifiers() & Qt::ControlModifier;
  m.alt = e->modifiers() & Qt::AltModifier;
  return m;
}

int VirtualKey(int qt_key) {
  static const std::pair<int, int> kKeys[] = {
      {Qt::Key_Backspace, vk::kBack}, {Qt::Key_Tab, vk::kTab},
      {Qt::Key_Return, vk::kEnter},   {Qt::Key_Enter, vk::kEnter},
      {Qt::Key_Shift, vk::kShift},    {Qt::Key_Control, vk::kControl},
      {Qt::Key_Alt, vk::kAlt},        {Qt::Key_CapsLock, vk::kCaps},
      {Qt::Key_Escape, vk::kEscape},  {Qt::Key_Space, vk::kSpace},
      {Qt::Key_PageUp, vk::kPageUp},  {Qt::Key_PageDown, vk::kPageDown},
      {Qt::Key_End, vk::kEnd},        {Qt::Key_Home, vk::kHome},
      {Qt::Key_Left, vk::kLeft},      {Qt::Key_Up, vk::kUp},
      {Qt::Key_Right, vk::kRight},    {Qt::Key_Down, vk::kDown},
      {Qt::Key_Insert, vk::kInsert},  {Qt::Key_Delete, vk::kDelete}};
  for (const auto& [qt, code] : kKeys)
    if (qt_key == qt) return code;
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) return vk::kF1 + (qt_key - Qt::Key_F1);
  // Letters and digits have the codes of their upper-case characters.
  if ((qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) || (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9))
    return qt_key;
  return 0;
}

KeyEvent Translate(const QKeyEvent* e) {
  KeyEvent k;
  k.key = VirtualKey(e->key());
  k.shift = e->modifiers() & Qt::ShiftModifier;
  k.control = e->modifiers() & Qt::ControlModifier;
  k.alt = e->modifiers() & Qt::AltModifier;
  // Ctrl+Enter types a line feed on Windows, Enter a carriage return.
  if (k.key == vk::kEnter)
    k.text = k.control ? "\n" : "\r";
  else
    k.text = Utf8ToWin1252(e->text().toStdString());
  return k;
}

// Runs a key handler as the mouse's are run: input that comes meanwhile waits.
template <class Event>
void FireKey(const std::function<void(const Event&)>& handler, const Event& k) {
  if (!handler) return;
  const auto copy = handler;  // the handler may replace itself
  const InputGate shut(ToolkitPump(), false);
  RunGuarded([&] { copy(k); });
}

// A wheel handler's answer: true when it took the turn.
bool TakeWheel(const std::function<bool(int)>& handler, QWheelEvent* e) {
  if (!handler) return false;
  const auto copy = handler;  // the handler may replace itself
  bool taken = false;
  const InputGate shut(ToolkitPump(), false);
  RunGuarded([&] { taken = copy(e->angleDelta().y()); });
  if (taken) e->accept();
  return taken;
}

// Hands a Qt widget's mouse and key events to the owning control's callbacks.
template <class Base>
class Forwarding : public Base {
 public:
  Forwarding(Control* owner, QWidget* parent) : Base(parent), owner_(owner) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    KeyEvent k = Translate(e);
    FireKey(owner_->on_key_down, k);
    if (!owner_->on_key_press || k.text.empty()) return Base::keyPressEvent(e);
    const std::string typed = k.text;
    bool pass = true;
    {
      const auto press = owner_->on_key_press;
      const InputGate shut(ToolkitPump(), false);
      RunGuarded([&] { pass = press(k); });
    }
    if (!pass) return e->accept();
    if (k.text == typed) return Base::keyPressEvent(e);
    QKeyEvent changed(e->type(), e->key(), e->modifiers(), QtText(k.text), e->isAutoRepeat());
    Base::keyPressEvent(&changed);
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    Base::keyReleaseEvent(e);
    FireKey(owner_->on_key_up, Translate(e));
  }
  void mousePressEvent(QMouseEvent* e) override {
    Base::mousePressEvent(e);
    Fire(owner_->on_mouse_down, e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    Base::mouseReleaseEvent(e);
    Fire(owner_->on_mouse_up, e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    Base::mouseMoveEvent(e);
    Fire(owner_->on_mouse_move, e);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    Base::mouseDoubleClickEvent(e);
    Fire(owner_->on_double_click, e);
  }
  void wheelEvent(QWheelEvent* e) override {
    if (TakeWheel(owner_->on_wheel, e)) return;
    Base::wheelEvent(e);
  }
  // Where the control's own coordinates start, seen from its widget.
  virtual QPoint Origin() const { return {}; }
  Control* owner_;

 private:
  // An event a control handles is its own: the control under it, such as
  // the map under its marker, does not get it too.
  void Fire(const std::function<void(const MouseEvent&)>& handler, QMouseEvent* e) {
    if (handler) {
      e->accept();
      const auto copy = handler;  // the handler may replace itself
      MouseEvent m = Translate(e);
      m.x += Origin().x();
      m.y += Origin().y();
      const InputGate shut(ToolkitPump(), false);
      RunGuarded([&] { copy(m); });
    }
  }
};

QWidget* WidgetOf(Control* c) {
  return c ? c->impl().widget : nullptr;
}

std::unique_ptr<Control::Impl> Wrap(QWidget* w, bool owned = false) {
  auto impl = std::make_unique<Control::Impl>();
  impl->widget = w;
  impl->owned = owned;
  return impl;
}

// Under a clip of several rectangles the toolkit copies a picture span by
// span through its thread pool, many times slower than the straight copy it
// makes inside one rectangle. A dirty region is painted a rectangle at a time.
template <class Draw>
void PaintEachRect(QPainter& p, const QRegion& region, const Draw& draw) {
  if (region.rectCount() == 1) return draw(region.boundingRect());
  for (const QRect& r : region) {
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    draw(r);
    p.restore();
  }
}

class PictureWidget : public Forwarding<QWidget> {
 public:
  PictureWidget(Control* owner, QWidget* parent, const Bitmap& picture)
      : Forwarding(owner, parent), picture_(picture) {
    setMouseTracking(true);  // pictures answer the pointer passing over them
  }
  bool stretch = false;
  bool transparent = false;

  // Set by the scroll box that frames the picture: the part of the control
  // the picture shows through, the picture's pixel at its top-left, what
  // the box draws around it (its scroll bars) and a call when the picture
  // changes. One paint then shows a move of the view, bars and all.
  struct Frame {
    QRect viewport;
    QPoint view;
    std::function<void(QPainter&)> paint;
    std::function<void()> picture_changed;
  };
  std::optional<Frame> frame;
  QSize PictureSize() const { return QSize(picture_.Width(), picture_.Height()); }

  void PictureChanged() {
    keyed_ = QImage();
    UpdateOpaque();
    update();
    if (frame && frame->picture_changed) frame->picture_changed();
  }

 protected:
  QPoint Origin() const override { return frame ? frame->view : QPoint(); }
  void resizeEvent(QResizeEvent* e) override {
    Forwarding::resizeEvent(e);
    UpdateOpaque();
  }
  void paintEvent(QPaintEvent* e) override {
    if (frame) return PaintFramed(e->region());
    if (picture_.IsEmpty()) return;
    QPainter p(this);
    const QImage& image = Shown();
    PaintEachRect(p, e->region(), [&](const QRect& r) {
      if (stretch && image.size() != size())
        p.drawImage(rect(), image);
      else
        p.drawImage(r.topLeft(), image, r);
    });
  }

 private:
  const QImage& Shown() { return transparent ? KeyedImage() : QtImage(picture_); }
  // The picture from the view, the box's colour past its edges, then the bars.
  void PaintFramed(const QRegion& dirty) {
    QPainter p(this);
    const QRect picture_area(-frame->view, PictureSize());
    PaintEachRect(p, dirty & frame->viewport, [&](const QRect& through) {
      const QRect pictured = through & picture_area;
      // Under see-through parts too, as nothing below the box shows.
      const QRegion bare = transparent ? QRegion(through) : QRegion(through) - pictured;
      for (const QRect& r : bare) p.fillRect(r, palette().color(QPalette::Window));
      if (!pictured.isEmpty())
        p.drawImage(pictured.topLeft(), Shown(), pictured.translated(frame->view));
    });
    frame->paint(p);
  }
  // A picture that covers the control hides whatever lies below it: the
  // toolkit then paints nothing there first.
  void UpdateOpaque() {
    const bool covers = !picture_.IsEmpty() &&
                        (stretch || (picture_.Width() >= width() && picture_.Height() >= height()));
    setAttribute(Qt::WA_OpaquePaintEvent, frame || (covers && !transparent));
  }
  // The picture with its transparent colour made see-through, built once per change.
  const QImage& KeyedImage() {
    if (keyed_.isNull()) keyed_ = WithKeySeeThrough(QtImage(picture_), picture_.transparent_color);
    return keyed_;
  }
  const Bitmap& picture_;
  QImage keyed_;
};

// A scroll bar the framed picture paints in its own pass, in plain fills:
// the toolkit's styles paint theirs with gradients or patterns, and a bar
// painted apart is a second paint each time the view moves. The bar itself
// only takes the pointer.
class FramedScrollBar : public QScrollBar {
 public:
  FramedScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    setUpdatesEnabled(false);  // its looks are the picture's to paint
  }
  // At the bar's place in its parent, which the picture shares.
  void PaintAt(QPainter& p) {
    if (isHidden()) return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    const Still& still = StillParts(option);
    p.fillRect(geometry(), palette().color(QPalette::Window));  // the box's colour
    for (const QRect& button : still.buttons)
      p.drawImage(button.topLeft() + pos(), still.picture, button);
    const QRect slider =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    if (!slider.isEmpty()) DrawButton(p, slider.translated(pos()));
  }

 protected:
  void paintEvent(QPaintEvent*) override {}

 private:
  // The arrow buttons do not move, and are drawn once per size and colours.
  struct Still {
    QImage picture;
    QRect buttons[2];
    qint64 palette = 0;
  };
  const Still& StillParts(const QStyleOptionSlider& option) {
    if (still_.picture.size() == size() && still_.palette == palette().cacheKey()) return still_;
    still_.picture = QImage(size(), QImage::Format_RGB32);
    still_.palette = palette().cacheKey();
    QPainter p(&still_.picture);
    p.fillRect(still_.picture.rect(), palette().color(QPalette::Window));
    const bool horizontal = orientation() == Qt::Horizontal;
    int i = 0;
    for (const auto part : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
      const QRect r = style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
      still_.buttons[i++] = r;
      if (r.isEmpty()) continue;
      DrawButton(p, r);
      DrawArrow(p, r, horizontal, part == QStyle::SC_ScrollBarAddLine,
                palette().color(QPalette::ButtonText));
    }
    return still_;
  }
  void DrawButton(QPainter& p, const QRect& r) const {
    p.fillRect(r, palette().color(QPalette::Dark));
    p.fillRect(r.adjusted(1, 1, -1, -1), palette().color(QPalette::Button));
  }
  // A small solid triangle pointing the way the button scrolls.
  static void DrawArrow(QPainter& p, const QRect& r, bool horizontal, bool forward, QColor ink) {
    const QPoint c = r.center();
    const int s = std::max(2, std::min(r.width(), r.height()) / 4);
    const int d = forward ? s : -s;
    const QPoint tip = horizontal ? QPoint(c.x() + d / 2, c.y()) : QPoint(c.x(), c.y() + d / 2);
    const QPoint base1 =
        horizontal ? QPoint(c.x() - d / 2, c.y() - s) : QPoint(c.x() - s, c.y() - d / 2);
    const QPoint base2 =
        horizontal ? QPoint(c.x() - d / 2, c.y() + s) : QPoint(c.x() + s, c.y() - d / 2);
    const QPoint triangle[] = {tip, base1, base2};
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(triangle, 3);
  }
  Still still_;
};

class WindowWidget : public Forwarding<QWidget> {
 public:
  using Forwarding::Forwarding;

 protected:
  void closeEvent(QCloseEvent* e) override {
    auto* window = static_cast<TopWindow*>(owner_);
    if (window->on_close) window->on_close();
    e->accept();
  }
};

}  // namespace

void PreviewKey(QWidget* receiver, QKeyEvent* event) {
  const QWidget* window = receiver->window();
  for (TopWindow* top : TopWindowsFrontToBack()) {
    if (top->impl().widget != window) continue;
    const KeyEvent k = Translate(event);
    FireKey(event->type() == QEvent::KeyPress ? top->on_any_key_down : top->on_any_key_up, k);
    return;
  }
}

// ---- Control

namespace {

std::vector<TopWindow*>& Stacking() {
  static std::vector<TopWindow*> front_to_back;
  return front_to_back;
}

void Unstack(TopWindow* window) {
  std::erase(Stacking(), window);
}

// A window raised goes in front of all but those that stay on top.
void ToFront(TopWindow* window) {
  Unstack(window);
  auto& stacking = Stacking();
  const auto first_plain = window->StaysOnTop()
                               ? stacking.begin()
                               : std::find_if(stacking.begin(), stacking.end(),
                                              [](const TopWindow* w) { return !w->StaysOnTop(); });
  stacking.insert(first_plain, window);
}

bool SameFontSpec(const FontSpec& a, const FontSpec& b) {
  return a.face == b.face && a.size == b.size && a.color == b.color && a.bold == b.bold &&
         a.italic == b.italic && a.underline == b.underline;
}
}  // namespace

Control::Control(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Control::~Control() {
  if (impl_->owned) delete impl_->widget;
}

// Geometry from games is held to what a picture can be, so that the toolkit
// and sums of a control's edges stay far from overflowing.
void Control::SetBounds(int left, int top, int width, int height) {
  const PictureSize size = ClampPictureSize(width, height);
  impl_->widget->setGeometry(ClampCoordinate(left), ClampCoordinate(top), size.width, size.height);
}
void Control::SetPosition(int left, int top) {
  impl_->widget->move(ClampCoordinate(left), ClampCoordinate(top));
}
void Control::SetSize(int width, int height) {
  const PictureSize size = ClampPictureSize(width, height);
  impl_->widget->resize(size.width, size.height);
}
int Control::Left() const {
  return impl_->widget->x();
}
int Control::Top() const {
  return impl_->widget->y();
}
int Control::Width() const {
  return impl_->widget->width();
}
int Control::Height() const {
  return impl_->widget->height();
}
void Control::SetVisible(bool visible) {
  impl_->widget->setVisible(visible);
}
bool Control::Visible() const {
  return !impl_->widget->isHidden();
}
void Control::SetEnabled(bool enabled) {
  impl_->widget->setEnabled(enabled);
}
void Control::SetColor(Color color) {
  // Restyling a widget is costly and every run sets the same colours again.
  if (color == color_ && impl_->widget->autoFillBackground()) return;
  color_ = color;
  QPalette pal = impl_->widget->palette();
  pal.setColor(QPalette::Window, QtColor(color));
  pal.setColor(QPalette::Base, QtColor(color));
  impl_->widget->setPalette(pal);
  impl_->widget->setAutoFillBackground(true);
}
void Control::SetFont(const FontSpec& font) {
  if (font_set_ && SameFontSpec(font, font_)) return;
  font_set_ = true;
  font_ = font;
  impl_->widget->setFont(QtFont(font));
  QPalette pal = impl_->widget->palette();
  pal.setColor(QPalette::WindowText, QtColor(font.color));
  pal.setColor(QPalette::Text, QtColor(font.color));
  impl_->widget->setPalette(pal);
}
void Control::BringToFront() {
  if (auto* window = dynamic_cast<TopWindow*>(this)) ToFront(window);
  // Without a window system there is nothing to raise a window above.
  if (impl_->widget->isWindow() && QGuiApplication::platformName() == QLatin1String("offscreen"))
    return;
  impl_->widget->raise();
  if (impl_->widget->isWindow()) impl_->widget->activateWindow();
}
void Control::SetParent(Control* parent) {
  impl_->widget->setParent(WidgetOf(parent));
}
void Control::SetFocus() {
  impl_->widget->setFocus();
}
void Control::Repaint() {
  impl_->widget->repaint();
}
Bitmap Control::Grab() const {
  Bitmap shot;
  QtImage(shot) = impl_->widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  return shot;
}

// ---- Panel

Panel::Panel(Control* parent) : Control(Wrap(new Forwarding<QWidget>(this, WidgetOf(parent)))) {}

// ---- ImageControl

ImageControl::ImageControl(Control* parent)
    : Control(Wrap(new PictureWidget(this, WidgetOf(parent), picture_))) {}

void ImageControl::SetPicture(const Bitmap& picture) {
  picture_ = picture;
  Invalidate();
}
void ImageControl::ClearPicture() {
  picture_.Clear();
  Invalidate();
}
void ImageControl::Invalidate() {
  auto* widget = static_cast<PictureWidget*>(impl_->widget);
  // A framed picture keeps its box's size and shows part of itself.
  if (auto_size_ && !widget->frame && !picture_.IsEmpty())
    SetSize(picture_.Width(), picture_.Height());
  widget->PictureChanged();
}
void ImageControl::SetStretch(bool stretch) {
  static_cast<PictureWidget*>(impl_->widget)->stretch = stretch;
  Invalidate();
}
void ImageControl::SetAutoSize(bool auto_size) {
  auto_size_ = auto_size;
  Invalidate();
}
void ImageControl::SetTransparent(bool transparent) {
  picture_.transparent = transparent;
  static_cast<PictureWidget*>(impl_->widget)->transparent = transparent;
  Invalidate();
}

// ---- ScrollBox

namespace {

// Lays out a framed picture and its bars, and moves its view. The picture
// fills the box; its bars lie over its right and bottom edges, as the
// picture paints them.
class ScrollBoxWidget : public Forwarding<QWidget> {
 public:
  ScrollBoxWidget(Control* owner, QWidget* parent) : Forwarding(owner, parent) {
    for (QScrollBar* bar : {&across_, &down_}) {
      bar->setSingleStep(8);
      connect(bar, &QScrollBar::valueChanged, this, [this] { MoveView(); });
    }
  }
  void Frame(PictureWidget* content) {
    content_ = content;
    content_->frame.emplace();
    content_->frame->paint = [this](QPainter& p) { PaintBars(p); };
    content_->frame->picture_changed = [this] { LayOut(); };
    content_->lower();
    content_->installEventFilter(this);
    for (QWidget* rider : Riders()) rider->installEventFilter(this);
    LayOut();
  }
  void ScrollTo(int x, int y) {
    if (laid_out_for_ != size()) LayOut();
    {
      const QSignalBlocker quiet_across(across_), quiet_down(down_);
      across_.setValue(x);
      down_.setValue(y);
    }
    MoveView();
  }
  const QScrollBar& across() const { return across_; }
  const QScrollBar& down() const { return down_; }
  void SetDownBarColor(Color color) {
    QPalette palette = down_.palette();
    palette.setColor(QPalette::Window, QtColor(color));
    down_.setPalette(palette);
    if (content_) content_->update();
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    Forwarding::resizeEvent(e);
    LayOut();
  }
  // The wheel scrolls up and down wherever the pointer is over the box,
  // unless the box's own handler takes it.
  void wheelEvent(QWheelEvent* e) override {
    if (TakeWheel(owner_->on_wheel, e)) return;
    QCoreApplication::sendEvent(&down_, e);
  }
  // Controls on the picture are kept to the view wherever they go: the bars
  // lie over the picture's edges, and would lie under them.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == content_) {
      if (e->type() == QEvent::ChildAdded)
        static_cast<QChildEvent*>(e)->child()->installEventFilter(this);
    } else if (e->type() == QEvent::Move || e->type() == QEvent::Resize) {
      if (auto* rider = qobject_cast<QWidget*>(watched)) KeepToView(rider);
    }
    return false;
  }

 private:
  // Bars as the picture needs them; one bar narrows the room for the other.
  void LayOut() {
    laid_out_for_ = size();
    if (!content_) return;
    const QSize picture = content_->PictureSize();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &down_);
    bool wide = picture.width() > width(), tall = picture.height() > height();
    wide = wide || (tall && picture.width() > width() - extent);
    tall = tall || (wide && picture.height() > height() - extent);
    const QSize view(std::max(0, width() - (tall ? extent : 0)),
                     std::max(0, height() - (wide ? extent : 0)));
    content_->setGeometry(rect());
    content_->frame->viewport = QRect(QPoint(), view);
    corner_ = wide && tall ? QRect(view.width(), view.height(), extent, extent) : QRect();
    across_.setGeometry(0, view.height(), view.width(), extent);
    down_.setGeometry(view.width(), 0, extent, view.height());
    across_.setVisible(wide);
    down_.setVisible(tall);
    {
      const QSignalBlocker quiet_across(across_), quiet_down(down_);
      across_.setRange(0, std::max(0, picture.width() - view.width()));
      across_.setPageStep(std::max(1, view.width()));
      down_.setRange(0, std::max(0, picture.height() - view.height()));
      down_.setPageStep(std::max(1, view.height()));
    }
    MoveView();
    for (QWidget* rider : Riders()) KeepToView(rider);
    content_->update();
  }
  // The controls placed on the picture.
  QList<QWidget*> Riders() const {
    return content_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  }
  void KeepToView(QWidget* rider) {
    const QRect shown = content_->frame->viewport.translated(-rider->pos()) & rider->rect();
    if (shown == rider->rect()) {
      if (!rider->mask().isEmpty()) rider->clearMask();
    } else {  // an empty mask would be none, so one beside the control hides all of it
      rider->setMask(shown.isEmpty() ? QRegion(-1, -1, 1, 1) : QRegion(shown));
    }
  }
  // Controls on the picture ride along with it, as in a scrolled box.
  void MoveView() {
    if (!content_) return;
    const QPoint view(across_.value(), down_.value());
    const QPoint by = content_->frame->view - view;
    if (by.isNull()) return;
    content_->frame->view = view;
    for (QWidget* rider : Riders()) rider->move(rider->pos() + by);
    content_->update();
  }
  void PaintBars(QPainter& p) {
    across_.PaintAt(p);
    down_.PaintAt(p);
    if (!corner_.isEmpty()) p.fillRect(corner_, palette().color(QPalette::Window));
  }
  FramedScrollBar across_{Qt::Horizontal, this}, down_{Qt::Vertical, this};
  PictureWidget* content_ = nullptr;
  QRect corner_;
  QSize laid_out_for_;
};

}  // namespace

ScrollBox::ScrollBox(Control* parent)
    : Control(Wrap(new ScrollBoxWidget(this, WidgetOf(parent)))) {}
void ScrollBox::SetContent(ImageControl* content) {
  static_cast<ScrollBoxWidget*>(impl_->widget)
      ->Frame(static_cast<PictureWidget*>(WidgetOf(content)));
}
void ScrollBox::ScrollTo(int x, int y) {
  static_cast<ScrollBoxWidget*>(impl_->widget)->ScrollTo(x, y);
}
int ScrollBox::ScrollX() const {
  return static_cast<ScrollBoxWidget*>(impl_->widget)->across().value();
}
int ScrollBox::ScrollY() const {
  return static_cast<ScrollBoxWidget*>(impl_->widget)->down().value();
}
void ScrollBox::SetDownBarColor(Color color) {
  static_cast<ScrollBoxWidget*>(impl_->widget)->SetDownBarColor(color);
}

// ---- Notebook

Notebook::Notebook(Control* parent)
    : Control(Wrap(new Forwarding<QStackedWidget>(this, WidgetOf(parent)))) {}

Panel* Notebook::AddPage(const std::string& name) {
  auto page = std::make_unique<Panel>(this);
  static_cast<QStackedWidget*>(impl_->widget)->addWidget(page->impl().widget);
  pages_.emplace_back(name, std::move(page));
  return pages_.back().second.get();
}
Panel* Notebook::Page(const std::string& name) const {
  for (const auto& [page_name, page] : pages_)
    if (page_name == name) return page.get();
  return nullptr;
}
Panel* Notebook::Page(int index) const {
  return index >= 0 && index < PageCount() ? pages_[index].second.get() : nullptr;
}
int Notebook::PageCount() const {
  return static_cast<int>(pages_.size());
}
void Notebook::ShowPage(int index) {
  if (index >= 0 && index < PageCount())
    static_cast<QStackedWidget*>(impl_->widget)->setCurrentIndex(index);
}
bool Notebook::ShowPage(const std::string& name) {
  for (int i = 0; i < PageCount(); ++i) {
    if (pages_[i].first == name) {
      ShowPage(i);
      return true;
    }
  }
  return false;
}
int Notebook::PageIndex() const {
  return static_cast<QStackedWidget*>(impl_->widget)->currentIndex();
}
std::string Notebook::PageName() const {
  const int i = PageIndex();
  return i >= 0 && i < PageCount() ? pages_[i].first : std::string();
}

// ---- Memo

int PageRowHeight(int font_size) {
  const int64_t height = int64_t{font_size} + font_size / 2;
  return static_cast<int>(std::clamp<int64_t>(height, 1, kMaxPictureSide));
}

namespace {

std::string FromQt(const QString& s) {
  return Utf8ToWin1252(s.toStdString());
}

// The text editor is made on first use: the first one costs the font
// database's start-up, which the opening screen should not wait for.
class MemoWidget : public Forwarding<QWidget> {
 public:
  using Forwarding::Forwarding;
  bool read_only = false;
  bool wrap = true, border = false;
  int row_height = 0;  // 0: the font's own line spacing

  QTextEdit* Editor() {
    if (!editor_) {
      editor_ = new Forwarding<QTextEdit>(owner_, this);  // its presses are the memo's
      editor_->setAcceptRichText(false);
      editor_->setReadOnly(read_only);
      editor_->setGeometry(rect());
      editor_->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
      editor_->setFrameShape(border ? QFrame::Box : QFrame::NoFrame);
      setFocusProxy(editor_);
      editor_->show();
      KeepRowHeight();
    }
    return editor_;
  }
  bool HasEditor() const { return editor_ != nullptr; }
  // Characters since the last white space at the end of the text.
  int unbroken_run = 0;

  // Every row, the new ones included, is laid `row_height` apart from the
  // top edge; the margins left and right stay.
  void KeepRowHeight() {
    if (!editor_ || row_height <= 0) return;
    QTextDocument* document = editor_->document();
    QTextFrameFormat frame = document->rootFrame()->frameFormat();
    frame.setTopMargin(0);
    frame.setBottomMargin(0);
    document->rootFrame()->setFrameFormat(frame);
    QTextBlockFormat rows;
    rows.setLineHeight(row_height, QTextBlockFormat::FixedHeight);
    QTextCursor all(document);
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(rows);
    // Typing at the end carries the block format on into new rows.
    QTextCursor end = editor_->textCursor();
    end.movePosition(QTextCursor::End);
    end.mergeBlockFormat(rows);
    editor_->setTextCursor(end);
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    if (editor_) editor_->setGeometry(rect());
  }

 private:
  QTextEdit* editor_ = nullptr;
};

MemoWidget* MemoOf(Control::Impl& impl) {
  return static_cast<MemoWidget*>(impl.widget);
}

}  // namespace

Memo::Memo(Control* parent) : Control(Wrap(new MemoWidget(this, WidgetOf(parent)))) {}
void Memo::SetReadOnly(bool read_only) {
  MemoOf(*impl_)->read_only = read_only;
  if (MemoOf(*impl_)->HasEditor()) MemoOf(*impl_)->Editor()->setReadOnly(read_only);
}
namespace {

// Qt's line breaking looks for each line's break as far as the end of the
// unbroken run it is in, so a run of a million characters is read again for
// every line: minutes of layout. A run that long fits no line and is broken
// anywhere anyway; past its first kLongRun characters it gets an invisible
// break opportunity after every character, which keeps the layout linear.
constexpr int kLongRun = 1000;
constexpr char16_t kBreakOpportunity = u'\u200B';  // zero width space

bool EndsRun(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\n';
}

// `run`: characters since the last white space before `text`, updated.
QString WithBreaksInLongRuns(const QString& text, int& run) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    out += c;
    run = EndsRun(c) ? 0 : run + 1;
    if (run > kLongRun) out += QChar(kBreakOpportunity);
  }
  return out;
}

QString WithoutBreakOpportunities(QString text) {
  return text.remove(QChar(kBreakOpportunity));
}

// Memos break lines at CR LF, CR or LF, and give CR LF back, as on Windows.
QString MemoText(const std::string& text, int& run) {
  QString q = QtText(text);
  q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return WithBreaksInLongRuns(q, run);
}

QString PlainText(MemoWidget& memo) {
  return WithoutBreakOpportunities(memo.Editor()->toPlainText());
}

}  // namespace

void Memo::SetText(const std::string& text) {
  MemoWidget& memo = *MemoOf(*impl_);
  memo.unbroken_run = 0;
  memo.Editor()->setPlainText(MemoText(text, memo.unbroken_run));
  memo.KeepRowHeight();
}
std::string Memo::Text() const {
  if (!MemoOf(*impl_)->HasEditor()) return "";
  QString text = PlainText(*MemoOf(*impl_));
  text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return FromQt(text);
}
void Memo::Clear() {
  MemoWidget& memo = *MemoOf(*impl_);
  memo.unbroken_run = 0;
  if (!memo.HasEditor()) return;
  memo.Editor()->clear();
  memo.KeepRowHeight();
}
void Memo::AppendText(const std::string& text) {
  MemoWidget& memo = *MemoOf(*impl_);
  QTextEdit* editor = memo.Editor();
  QTextCursor cursor = editor->textCursor();
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(MemoText(text, memo.unbroken_run));
  editor->setTextCursor(cursor);
}

void Memo::SetWordWrap(bool wrap) {
  MemoOf(*impl_)->wrap = wrap;
  MemoOf(*impl_)->Editor()->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void Memo::SetBorder(bool border) {
  MemoOf(*impl_)->border = border;
  MemoOf(*impl_)->Editor()->setFrameShape(border ? QFrame::Box : QFrame::NoFrame);
}

void Memo::SetAlignment(Align align) {
  QTextDocument* document = MemoOf(*impl_)->Editor()->document();
  QTextOption option = document->defaultTextOption();
  option.setAlignment(align == Align::Center  ? Qt::AlignHCenter
                      : align == Align::Right ? Qt::AlignRight
                                              : Qt::AlignLeft);
  document->setDefaultTextOption(option);
}

void Memo::SetScrollBars(bool horizontal, bool vertical) {
  QTextEdit* editor = MemoOf(*impl_)->Editor();
  editor->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  editor->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  editor->setLineWrapMode(horizontal ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
}

std::vector<std::string> Memo::Lines() const {
  std::vector<std::string> lines;
  if (!MemoOf(*impl_)->HasEditor()) return lines;
  const QString text = PlainText(*MemoOf(*impl_));
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(FromQt(line));
  return lines;
}

void Memo::SetLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  SetText(text);
}

void Memo::SetFont(const FontSpec& font) {
  Control::SetFont(font);
  MemoWidget& memo = *MemoOf(*impl_);
  if (memo.row_height == 0) return;
  memo.row_height = PageRowHeight(font.size);
  memo.KeepRowHeight();
}

void Memo::SetPageRows(bool page_rows) {
  MemoWidget& memo = *MemoOf(*impl_);
  memo.row_height = page_rows ? PageRowHeight(font_.size) : 0;
  memo.KeepRowHeight();
}

int Memo::RowHeight() const {
  const int row_height = MemoOf(*impl_)->row_height;
  return row_height > 0 ? row_height : QFontMetrics(impl_->widget->font()).lineSpacing();
}

std::vector<std::string> Memo::WrapText(const std::string& text) const {
  QTextEdit* editor = MemoOf(*impl_)->Editor();
  const qreal margin = editor->document()->documentMargin();
  // The memo's own width: a hidden editor has not been laid out yet.
  const qreal width = MemoOf(*impl_)->width() - 2 * margin;
  int run = 0;
  QTextLayout layout(WithBreaksInLongRuns(QtText(text), run), editor->font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  std::vector<std::string> rows;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(std::max<qreal>(width, 1));
    rows.push_back(
        FromQt(WithoutBreakOpportunities(layout.text().mid(line.textStart(), line.textLength()))));
  }
  layout.endLayout();
  return rows;
}

// ---- EditLine

EditLine::EditLine(Control* parent)
    : Control(Wrap(new Forwarding<QLineEdit>(this, WidgetOf(parent)))) {
  static_cast<QLineEdit*>(impl_->widget)->setFrame(false);
}
void EditLine::SetText(const std::string& text) {
  static_cast<QLineEdit*>(impl_->widget)->setText(QtText(text));
}
std::string EditLine::Text() const {
  return FromQt(static_cast<QLineEdit*>(impl_->widget)->text());
}
void EditLine::SetUpperCase(bool upper) {
  auto* edit = static_cast<QLineEdit*>(impl_->widget);
  QObject::disconnect(edit, &QLineEdit::textEdited, nullptr, nullptr);
  if (!upper) return;
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& s) {
    const int position = edit->cursorPosition();
    edit->setText(s.toUpper());
    edit->setCursorPosition(position);
  });
}

// ---- Label

Label::Label(Control* parent) : Control(Wrap(new Forwarding<QLabel>(this, WidgetOf(parent)))) {
  static_cast<QLabel*>(impl_->widget)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}
void Label::SetText(const std::string& text) {
  static_cast<QLabel*>(impl_->widget)->setText(QtText(text));
}
std::string Label::Text() const {
  return FromQt(static_cast<QLabel*>(impl_->widget)->text());
}
void Label::SetTransparent(bool transparent) {
  impl_->widget->setAutoFillBackground(!transparent);
}
void Label::SetWordWrap(bool wrap) {
  static_cast<QLabel*>(impl_->widget)->setWordWrap(wrap);
}
void Label::FitText() {
  impl_->widget->adjustSize();
}
void Label::SetAlignment(Align align) {
  const Qt::Alignment horizontal = align == Align::Center  ? Qt::AlignHCenter
                                   : align == Align::Right ? Qt::AlignRight
                                                           : Qt::AlignLeft;
  static_cast<QLabel*>(impl_->widget)->setAlignment(horizontal | Qt::AlignTop);
}

// ---- TopWindow

const std::vector<TopWindow*>& TopWindowsFrontToBack() {
  return Stacking();
}

TopWindow::TopWindow() : Control(Wrap(new WindowWidget(this, nullptr), true)) {
  impl_->widget->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  Stacking().push_back(this);  // a new window lies behind those already shown
}
TopWindow::~TopWindow() {
  Unstack(this);
}
void TopWindow::SetCaption(const std::string& caption) {
  impl_->widget->setWindowTitle(QtText(caption));
}
void TopWindow::SetClientSize(int width, int height) {
  SetSize(width, height);
}
Rect AvailableScreenArea() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {0, 0, 640, 420};
  const QRect area = screen->availableGeometry();
  return {area.x(), area.y(), area.width(), area.height()};
}

void TopWindow::CenterOnScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  impl_->widget->move(area.x() + (area.width() - Width()) / 2,
                      area.y() + (area.height() - Height()) / 2);
}
void TopWindow::Show() {
  ToFront(this);  // as a window manager puts a window just shown
  impl_->widget->show();
}
void TopWindow::MoveTo(int left, int top) {
  SetPosition(left, top);
}
void TopWindow::MoveBy(int dx, int dy) {
  MoveTo(ClampCoordinate(int64_t{ScreenLeft()} + dx), ClampCoordinate(int64_t{ScreenTop()} + dy));
}
int TopWindow::ScreenLeft() const {
  return impl_->widget->x();
}
int TopWindow::ScreenTop() const {
  return impl_->widget->y();
}

void TopWindow::Hide() {
  impl_->widget->hide();
}
void TopWindow::Close() {
  impl_->widget->close();
}
void TopWindow::SetStaysOnTop(bool on) {
  QWidget* widget = impl_->widget;
  if (StaysOnTop() == on) return;
  // New flags give the window a new native window, hidden until shown.
  const bool shown = widget->isVisible();
  widget->setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (on) ToFront(this);
  if (shown) widget->show();
}
bool TopWindow::StaysOnTop() const {
  return impl_->widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}
void TopWindow::SetTakesKeys(bool takes) {
  QWidget* widget = impl_->widget;
  widget->setAttribute(Qt::WA_ShowWithoutActivating, !takes);
  widget->setWindowFlag(Qt::WindowDoesNotAcceptFocus, !takes);
}
bool TopWindow::TakesKeys() const {
  return !impl_->widget->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}
void TopWindow::SetShape(const std::vector<Bitmap::Run>& runs) {
  if (runs.empty()) {
    impl_->widget->clearMask();
    return;
  }
  QRegion region;
  for (const auto& run : runs) region += QRect(run.x, run.y, run.width, 1);
  impl_->widget->setMask(region);
}

bool TopWindow::ShapeContains(int x, int y) const {
  const QRegion mask = impl_->widget->mask();
  return mask.isEmpty() || mask.contains(QPoint(x, y));
}

void TopWindow::Grab(const std::string& png_path) {
  if (!impl_->widget->grab().save(QString::fromStdString(png_path), "PNG"))
    throw PlatformError("Cannot write picture " + png_path);
}

}  // namespace velora
