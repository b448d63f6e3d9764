#pragma once
// A picture widget as a bare Qt program writes one: the floors the player's
// surfaces are compared with paint through it.
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace velora::bench {

class BarePicture : public QWidget {
 public:
  using QWidget::QWidget;
  QImage image;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter(this).drawImage(e->rect().topLeft(), image, e->rect());
  }
};

}  // namespace velora::bench
