// Shows one picture in a borderless window and quits as soon as it is shown:
// what any Qt program pays to put a picture on the screen.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  QLabel label;
  label.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  label.setPixmap(QPixmap(QString::fromLocal8Bit(argv[1])));
  label.show();
  QTimer::singleShot(0, &app, &QApplication::quit);
  return app.exec();
}
