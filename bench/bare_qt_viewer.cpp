// What any Qt program pays to put the player's pictures on the screen, in a
// borderless window that quits as soon as it has been painted:
//   bare_qt_viewer PICTURE      one picture
//   bare_qt_viewer --demo DIR   the demo's opening picture, then its first
//                               scene built from the same files and texts
//                               with plain widgets
// Built as bare_qt_music_viewer it links SDL_mixer and "--demo" also starts
// the demo's music, as its start script does, and closes the audio device
// before it ends.
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>
#ifdef BARE_WITH_MUSIC
#include <SDL.h>
#include <SDL_mixer.h>
#endif

namespace {

QLabel* Picture(QWidget* parent, const QString& file, int x, int y) {
  auto* label = new QLabel(parent);
  label->setPixmap(QPixmap(file));
  label->move(x, y);
  return label;
}

QLabel* Text(QWidget* parent, const QString& text, const QFont& font, const char* colour,
             QRect where) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  label->setStyleSheet(QString("color: #%1").arg(colour));
  label->setWordWrap(true);
  label->setGeometry(where);
  return label;
}

// The demo's start script sets its sea music playing, looping.
void StartDemoMusic(const QString& dir) {
#ifdef BARE_WITH_MUSIC
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 512) != 0) return;
  if (Mix_Music* music = Mix_LoadMUS((dir + "/mar.wav").toLocal8Bit().constData()))
    Mix_PlayMusic(music, -1);
#endif
}

// A program that plays music gives its audio device back before it ends,
// as the player does.
void StopDemoMusic() {
#ifdef BARE_WITH_MUSIC
  if (!SDL_WasInit(SDL_INIT_AUDIO)) return;
  Mix_HaltMusic();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
#endif
}

// The first scene of games/demo as the player shows it after the double-click.
void BuildDemoScene(QWidget& window, const QString& dir) {
  window.resize(800, 500);
  Picture(&window, dir + "/moldura.png", 0, 0);
  Picture(&window, dir + "/cais.jpg", 20, 20);
  Picture(&window, dir + "/pano.bmp", 96, 170);
  Picture(&window, dir + "/seta_n.bmp", 670, 255);
  Picture(&window, dir + "/seta_l.bmp", 715, 300);
  Picture(&window, dir + "/U-bot1.bmp", 612, 448);
  const QFont caption("Liberation Serif", 24), text("Liberation Sans", 15);
  Text(&window, "O cais", caption, "101010", {35, 31, 400, 30});
  Text(&window, "O cais", caption, "FFF3D6", {33, 29, 400, 30});
  Text(&window,
       "O vento sopra forte. No alto do penhasco o <u>farol</u> est\u00e1 apagado. A leste "
       "balan\u00e7a o barco do faroleiro.",
       text, "FFF3D6", {32, 302, 540, 50});
  Text(&window, "A tempestade chega esta noite e a luz do farol est\u00e1 apagada. Acenda-a!", text,
       "F0E6C8", {28, 368, 560, 60});
  Text(&window, "Mochila", text, "F0E6C8", {612, 26, 160, 20});
  Text(&window, "Sair", text, "F0E6C8", {642, 451, 60, 20});
}

// Runs `then` once `widget` has been painted.
class AfterPaint : public QObject {
 public:
  AfterPaint(QWidget& widget, std::function<void()> then) : then_(std::move(then)) {
    widget.installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && then_) {
      QTimer::singleShot(0, std::exchange(then_, nullptr));
      watched->removeEventFilter(this);
    }
    return false;
  }

 private:
  std::function<void()> then_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool demo = argc == 3 && QString(argv[1]) == "--demo";
  if (argc != 2 && !demo) return 2;
  QLabel opening;
  opening.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  opening.setPixmap(QPixmap(demo ? QString::fromLocal8Bit(argv[2]) + "/abertura.jpg"
                                 : QString::fromLocal8Bit(argv[1])));
  QWidget scene;
  scene.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  AfterPaint scene_painted(scene, [] { QApplication::quit(); });
  AfterPaint opening_painted(opening, [&] {
    if (!demo) return QApplication::quit();
    BuildDemoScene(scene, QString::fromLocal8Bit(argv[2]));
    StartDemoMusic(QString::fromLocal8Bit(argv[2]));
    opening.hide();
    scene.show();
  });
  opening.show();
  const int status = app.exec();
  StopDemoMusic();
  return status;
}
