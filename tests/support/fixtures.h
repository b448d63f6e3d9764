#pragma once
// Small files made on the spot for tests.
#include <cstdint>
#include <string>
#include <vector>

namespace velora::testing {

// A fresh folder, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  // Inside `parent` rather than the usual temporary folder.
  explicit TempDir(const std::string& parent);
  ~TempDir();
  const std::string& path() const { return path_; }  // ends in "/"
  std::string operator/(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

// A socket listening on a free loopback port, which goes to `port`.
int ListenOnLoopback(int backlog, int* port);

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
// Sets a file's last write to noon of a local date.
void SetLocalDate(const std::string& path, int day, int month, int year);

struct PngSpec {
  int width = 1, height = 1;
  int color_type = 6;  // PNG_COLOR_TYPE_RGB_ALPHA
  int bit_depth = 8;
  std::vector<uint8_t> samples;  // row after row, packed as libpng expects
  std::vector<uint8_t> palette;  // r, g, b triples
  std::vector<uint8_t> trns;     // palette alphas
};
void WritePng(const std::string& path, const PngSpec& spec);

// A GIF whose first frame (w x h at left, top, palette indexes) lies on a
// larger logical screen.
// Rows of an interlaced frame are stored in the format's four passes;
// `transparent` >= 0 marks that palette index see-through.
void WriteGif(const std::string& path, int screen_w, int screen_h, int left, int top, int w, int h,
              const std::vector<uint8_t>& indexes, const std::vector<uint8_t>& rgb_palette,
              bool interlaced = false, int transparent = -1);

// A small game "Teste": a 400 x 300 window with a 200 x 150 scene, an
// opening picture, registers and empty object files, and "start.scp".
// `config_lines` replaces lines of the configuration.
void WriteFixtureGame(const std::string& folder,
                      const std::vector<std::pair<int, std::string>>& config_lines = {});
std::vector<std::string> ConfigLines(const std::string& ini_path);

// A 24-bit BMP; `pixels` are 0xRRGGBB, row after row from the top.
void WriteBmp(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);

// A mono 16-bit PCM WAV at 22050 Hz: a square wave of `samples` samples.
void WriteWave(const std::string& path, int samples);

}  // namespace velora::testing
