#pragma once
// The drawing commands: plot cells, pixels, lines, outlines and fills on the
// current page's canvas, pixel reads and where the pointer is.
namespace velora {

class Bitmap;
class CommandTable;

// A game that draws onto a canvas of its own, its coordinates enlarged by
// its own factor: the arcade.
class OwnCanvasHost {
 public:
  virtual ~OwnCanvasHost() = default;
  virtual Bitmap& OwnCanvas() = 0;
  virtual double OwnCanvasZoom() const = 0;
};

void RegisterCanvasCommands(CommandTable& table);
// Pixels, lines, outlines and fills, which draw alike on any canvas.
void RegisterSharedCanvasCommands(CommandTable& table);

}  // namespace velora
