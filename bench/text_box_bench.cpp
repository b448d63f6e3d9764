// The scroll viewer ("memo") on a shown window, against Qt alone in the
// same run:
// - 10,000 words with 100 links and 10 pictures laid out, drawn and shown,
//   beside QTextLayout laying out the same words in the same font and width
//   and drawing them, their links underlined and the pictures read from
//   their file, into a picture of the content's size and pixel format,
//   shown in a bare window;
// - one wheel step over a box full of text and the window painted, beside
//   a bare window moving a picture of the same size by as much.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/run_benchmarks.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/font_family.h"
#include "support/gui_pump.h"

using namespace velora;
using velora::bench::Harness;

namespace {

Harness* g;

constexpr int kWords = 10'000, kLinkEvery = 100, kPictureEvery = 1'000;
constexpr int kBoxWidth = 400, kBoxHeight = 300;
const char kPicture[] = "quadro.png";

// Words of the length text has, none of them a directive or a link.
const char* const kVocabulary[] = {
    "o",         "vento",       "sopra",    "forte",    "no",     "alto",       "do",
    "penhasco",  "farol",       "apagado",  "a",        "leste",  "balanca",    "barco",
    "faroleiro", "tempestade",  "chega",    "esta",     "noite",  "e",          "luz",
    "de",        "casa",        "escada",   "porta",    "janela", "fechada",    "mar",
    "onde",      "antigamente", "guardava", "lanterna", "areia",  "caminho",    "pedras",
    "com",       "que",         "se",       "um",       "velho",  "marinheiro", "conta",
};

std::string Word(int i) {
  constexpr int n = sizeof kVocabulary / sizeof *kVocabulary;
  return kVocabulary[(i * 7 + i / n) % n];
}

// The text as "memo" reads it and as the bare layout does: its paragraphs
// end where a picture stands, and its links are ranges to underline.
struct Paragraph {
  QString text;
  QList<QTextLayout::FormatRange> links;
  bool picture_after = false;
};
struct Text {
  std::string markup;
  std::vector<Paragraph> paragraphs;
};

// `shift` makes another text of the same words.
Text MakeText(int words, bool with_links_and_pictures, int shift = 0) {
  Text text;
  text.paragraphs.emplace_back();
  for (int i = 0; i < words; ++i) {
    const std::string word = Word(i + shift);
    Paragraph* paragraph = &text.paragraphs.back();
    if (with_links_and_pictures && i % kPictureEvery == kPictureEvery / 2) {
      text.markup += "#fig," + std::string(kPicture) + ",olhar ";
      paragraph->picture_after = true;
      paragraph = &text.paragraphs.emplace_back();
    }
    if (with_links_and_pictures && i % kLinkEvery == kLinkEvery / 2 + 1) {
      text.markup += "@" + word + "|" + word + "|";
      QTextLayout::FormatRange link;
      link.start = static_cast<int>(paragraph->text.size());
      link.length = static_cast<int>(word.size());
      link.format.setFontUnderline(true);
      paragraph->links.append(link);
    } else {
      text.markup += word;
    }
    text.markup += ' ';
    paragraph->text += QString::fromStdString(word) + ' ';
  }
  return text;
}

// The player's text style, as the bare program would set the same font.
struct Look {
  FontSpec spec;
  QFont font;
  QColor text, background;
  int line_height;
};

Look PlayerLook() {
  const TextStyle& style = g->main_window->screen.settings.text_style;
  Look look;
  look.spec = FontSpec{style.face, style.size, 0};
  look.font = QFont(QString::fromStdString(ResolvedFontFamily(look.spec)));
  look.font.setPixelSize((style.size * 96 + 36) / 72);  // sizes are points at 96 dpi
  look.text = QColor(QString::fromStdString("#" + style.text));
  look.background = QColor(QString::fromStdString("#" + style.background));
  look.line_height = style.size + style.size / 2;
  return look;
}

// The bare font must measure as the player's does, or the comparison is
// of different work.
bool SameFont(const Look& look) {
  const QFontMetrics metrics(look.font);
  for (const char* sample : {"penhasco farol ", "o vento sopra forte no alto do "})
    if (Bitmap::TextExtent(sample, look.spec).width != metrics.horizontalAdvance(sample))
      return false;
  return true;
}

// Every paint event and the pixels it covers, in whatever window.
class PaintCounter : public QObject {
 public:
  PaintCounter() { qApp->installEventFilter(this); }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
        pixels += int64_t{r.width()} * r.height();
    }
    return false;
  }
  int64_t paints = 0, pixels = 0;
};

void CountPaints(benchmark::State& state, const PaintCounter& counter) {
  state.counters["paints"] =
      benchmark::Counter(double(counter.paints), benchmark::Counter::kAvgIterations);
  state.counters["painted px"] =
      benchmark::Counter(double(counter.pixels), benchmark::Counter::kAvgIterations);
}

// A picture widget as a bare program writes one: it covers itself, so
// nothing is painted below it.
class BarePicture : public QWidget {
 public:
  explicit BarePicture(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
  QImage image;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    for (const QRect& r : e->region()) p.drawImage(r.topLeft(), image, r);
  }
};

// A window whose wheel turns go to `on_wheel`, as the player's do.
class WheelWindow : public QWidget {
 public:
  std::function<void(int delta)> on_wheel;

 protected:
  void wheelEvent(QWheelEvent* e) override {
    if (on_wheel) on_wheel(e->angleDelta().y());
    e->accept();
  }
};

// A window of the player's size with a box where the player's is and a
// picture in it, which a notch of the wheel moves `step` pixels within
// the box.
struct BareWindow {
  BareWindow() : box(&window), picture(&box) {
    const TopWindow& player = g->main_window->screen.window;
    window.resize(player.Width(), player.Height());
    box.setGeometry(0, 0, kBoxWidth, kBoxHeight);
    window.on_wheel = [this](int delta) {
      picture.move(0, std::clamp(picture.y() + (delta < 0 ? -step : step), Lowest(), 0));
    };
    window.show();
  }
  int Lowest() const { return std::min(0, kBoxHeight - picture.height()); }
  bool AtEnd(bool towards_user) const { return picture.y() == (towards_user ? Lowest() : 0); }
  WheelWindow window;
  QWidget box;
  BarePicture picture;
  int step = 0;
};

ScrollViewer& Viewer() {
  return *g->main_window->screen.scroll_viewer;
}

// "memo" with the text from register 10 in a 400 x 300 box on the scene.
void WriteMemoScript(const std::string& markup) {
  g->main_window->game.registers.SetValue(10, markup);
  g->WriteScript("caixa", "modo= 1\nmemo #10,0,0," + std::to_string(kBoxWidth) + "," +
                              std::to_string(kBoxHeight));
}

void ShowMemo() {
  g->runner->RunRequest("caixa", -1);
  velora::testing::GuiPump().Pump();  // the window painted
}

// The same text again at every run (0), as a script shows its text again,
// or another text each time (1), which nothing laid out before.
bool NewTextEachRun(benchmark::State& state) {
  state.SetLabel(state.range(0) == 0 ? "the same text" : "a new text each run");
  return state.range(0) != 0;
}

void BM_PlayerMemo(benchmark::State& state) {
  SetSavesFlushed(false);
  const bool new_text = NewTextEachRun(state);
  WriteMemoScript(MakeText(kWords, true).markup);
  int shift = 0;
  PaintCounter counter;
  for (auto _ : state) {
    if (new_text) {
      state.PauseTiming();
      WriteMemoScript(MakeText(kWords, true, ++shift).markup);
      state.ResumeTiming();
    }
    ShowMemo();
  }
  CountPaints(state, counter);
  state.counters["content height"] = Viewer().content->Picture().Height();
  state.counters["links"] = double(kWords / kLinkEvery);
}

// What a run costs without "memo": the reset, the scene shown, the save.
void BM_PlayerRunWithoutMemo(benchmark::State& state) {
  SetSavesFlushed(false);
  g->WriteScript("vazio", "modo= 1");
  for (auto _ : state) {
    g->runner->RunRequest("vazio", -1);
    velora::testing::GuiPump().Pump();
  }
}

// Lays `text` out `width` wide from the top and draws it on `image`, each
// paragraph followed by its picture read from its file; returns the height
// used.
int BareLayout(const Text& text, const Look& look, QImage& image, int width) {
  image.fill(look.background);
  QPainter painter(&image);
  painter.setPen(look.text);
  qreal y = 0;
  for (const Paragraph& paragraph : text.paragraphs) {
    QTextLayout layout(paragraph.text, look.font);
    layout.setFormats(paragraph.links);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      line.setPosition(QPointF(0, y));
      y += look.line_height;
    }
    layout.endLayout();
    layout.draw(&painter, QPointF(0, 0));
    if (!paragraph.picture_after) continue;
    const QImage picture(QString::fromStdString(g->dir / kPicture));
    painter.drawImage(QPointF(0, y), picture);
    y += picture.height();
  }
  return static_cast<int>(y);
}

// The floor of BM_PlayerMemo: the same words laid out and drawn by Qt into
// a picture of the player's content size and format, then shown.
void BM_BareQtTextLayout(benchmark::State& state) {
  const Look look = PlayerLook();
  if (!SameFont(look)) return state.SkipWithError("the bare font measures unlike the player's");
  const bool new_text = NewTextEachRun(state);
  Text text = MakeText(kWords, true);
  WriteMemoScript(text.markup);
  ShowMemo();  // for the content's size
  const Bitmap& content = Viewer().content->Picture();
  BareWindow bare;
  int height = 0, shift = 0;
  PaintCounter counter;
  for (auto _ : state) {
    if (new_text) {
      state.PauseTiming();
      text = MakeText(kWords, true, ++shift);
      state.ResumeTiming();
    }
    QImage image(content.Width(), content.Height(), QImage::Format_RGB32);
    height = BareLayout(text, look, image, content.Width());
    bare.picture.image = std::move(image);
    bare.picture.setGeometry(0, 0, content.Width(), content.Height());
    bare.picture.update();
    QApplication::processEvents();
  }
  CountPaints(state, counter);
  state.counters["content height"] = height;
  state.counters["links"] = double(kWords / kLinkEvery);
}

// The player's window and the widget the viewer's text is shown in.
QWidget* PlayerWindow() {
  const TopWindow& player = g->main_window->screen.window;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->size() == QSize(player.Width(), player.Height())) return w;
  return nullptr;
}

QWidget* ShownContent(QWidget* window, const Bitmap& content) {
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w->isVisible() && w->size() == QSize(content.Width(), content.Height())) return w;
  return nullptr;
}

// A notch of the wheel over the middle of `box`, towards the user or away,
// handed to the widget under it and, as the toolkit hands on a turn from
// the system, to its parents in turn until one takes it.
void TurnWheel(QWidget& box, bool towards_user) {
  const QPoint global = box.mapToGlobal(box.rect().center());
  for (QWidget* w = box.childAt(box.rect().center()); w; w = w->parentWidget()) {
    const QPointF at = w->mapFromGlobal(QPointF(global));
    QWheelEvent e(at, QPointF(global), QPoint(), QPoint(0, towards_user ? -120 : 120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
    if (e.isAccepted() || w->isWindow()) return;
  }
}

// Whether the window is painted by the event loop, as after a real wheel
// turn (0), or the box repainted whole at once (1).
void Paint(benchmark::State& state, QWidget& box) {
  if (state.range(0) == 0)
    QApplication::processEvents();
  else
    box.repaint();
}

void PaintLabel(benchmark::State& state) {
  state.SetLabel(state.range(0) == 0 ? "painted by the loop" : "box repainted");
}

// A box of text ten times its height, turned one notch at a time down to
// its end and back up.
void BM_PlayerWheelStep(benchmark::State& state) {
  SetSavesFlushed(false);
  WriteMemoScript(MakeText(1'800, false).markup);
  ShowMemo();
  ScrollViewer& viewer = Viewer();
  const Bitmap& content = viewer.content->Picture();
  QWidget* window = PlayerWindow();
  QWidget* shown = window ? ShownContent(window, content) : nullptr;
  if (!shown) return state.SkipWithError("the viewer's text is not shown");
  QWidget& box = *shown->parentWidget();
  PaintLabel(state);
  bool down = true;
  int64_t moved = 0;
  PaintCounter counter;
  for (auto _ : state) {
    const int before = viewer.content->Top();
    TurnWheel(box, down);
    Paint(state, box);
    moved += std::abs(viewer.content->Top() - before);
    if (viewer.scroll.position == (down ? viewer.scroll.maximum : 0)) down = !down;
  }
  CountPaints(state, counter);
  state.counters["moved px"] =
      benchmark::Counter(double(moved), benchmark::Counter::kAvgIterations);
  state.counters["content height"] = content.Height();
}

// The floor of BM_PlayerWheelStep: the player's laid-out text as a picture
// in a bare box, moved as far as a notch moves the player's.
void BM_BareQtWheelStep(benchmark::State& state) {
  WriteMemoScript(MakeText(1'800, false).markup);
  ShowMemo();
  const ScrollViewer& viewer = Viewer();
  const Bitmap& content = viewer.content->Picture();
  BareWindow bare;
  bare.step = viewer.scroll.step * viewer.scroll.step;
  QImage& image = bare.picture.image;
  image = QImage(content.Width(), content.Height(), QImage::Format_RGB32);
  for (int y = 0; y < content.Height(); ++y)
    std::memcpy(image.scanLine(y), content.ScanLine(y), sizeof(uint32_t) * content.Width());
  bare.picture.setGeometry(0, 0, content.Width(), content.Height());
  QApplication::processEvents();
  PaintLabel(state);
  bool down = true;
  int64_t moved = 0;
  PaintCounter counter;
  for (auto _ : state) {
    const int before = bare.picture.y();
    TurnWheel(bare.box, down);
    Paint(state, bare.box);
    moved += std::abs(bare.picture.y() - before);
    if (bare.AtEnd(down)) down = !down;
  }
  CountPaints(state, counter);
  state.counters["moved px"] =
      benchmark::Counter(double(moved), benchmark::Counter::kAvgIterations);
  state.counters["content height"] = content.Height();
}

}  // namespace

BENCHMARK(BM_PlayerRunWithoutMemo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerMemo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareQtTextLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerWheelStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareQtWheelStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  velora::bench::BenchApplication app(argc, argv);
  Harness harness;
  g = &harness;
  // A window and scene big enough for the whole box.
  velora::testing::WriteFixtureGame(harness.dir.path(),
                                    {{24, "640"}, {25, "500"}, {58, "640"}, {59, "420"}});
  harness.main_window->StartGame();
  QImage picture(64, 48, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 4, y * 5, x ^ y));
  if (!picture.save(QString::fromStdString(harness.dir / kPicture), "PNG")) return 1;
  return velora::bench::RunBenchmarks(argc, argv);
}
