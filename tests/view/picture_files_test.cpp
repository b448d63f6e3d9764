/*
 * Checks the picture decoders by writing PNG, GIF, JPEG and BMP files with test helpers, reading
 * them back into a Bitmap and comparing pixels, whose colours are packed BBGGRR. PNG transparency
 * is blended over whatever the target bitmap already holds; an empty target shows it over white.
 * DecodePng reports failure by throwing PlatformError. The other decoders return false and leave
 * the bitmap as it was. The last test gives cut-short and byte-flipped copies of good files to
 * every decoder and only checks that each returns with a picture of bounded size.
 */
#include "view/picture_files.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "support/fixtures.h"

namespace velora {
namespace {

using testing::PngSpec;
using testing::TempDir;

constexpr int kRgba = 6, kRgb = 2, kPalette = 3, kGray = 0, kGrayAlpha = 4;

// Writes spec to p.png and decodes it into base, a copy the caller may fill first to test
// blending. The decoded size must match the spec, and only row 0 is sampled, at column x.
Color Decoded(const TempDir& dir, const PngSpec& spec, int x = 0, Bitmap base = {}) {
  testing::WritePng(dir / "p.png", spec);
  DecodePng(dir / "p.png", base);
  EXPECT_EQ(base.Width(), spec.width);
  EXPECT_EQ(base.Height(), spec.height);
  return base.Pixel(x, 0);
}

TEST(Png, AlphaBlendsOverWhite) {
  TempDir dir;
  // Black at alpha 128, red at alpha 0 (transparent), green at 255 (opaque).
  const PngSpec spec{3, 1, kRgba, 8, {0, 0, 0, 128, 255, 0, 0, 0, 0, 255, 0, 255}};
  EXPECT_EQ(Decoded(dir, spec, 0), 0x7F7F7Fu);  // (127 * 255 + 128 * 0) / 255
  EXPECT_EQ(Decoded(dir, spec, 1), kWhite);
  EXPECT_EQ(Decoded(dir, spec, 2), 0x00FF00u);
}

TEST(Png, AlphaBlendsOverTheExistingPixels) {
  TempDir dir;
  Bitmap blue(1, 1);
  blue.Fill(0xFF0000);  // BBGGRR
  const PngSpec spec{1, 1, kRgba, 8, {255, 0, 0, 51}};  // red at alpha 51: T = 204
  EXPECT_EQ(Decoded(dir, spec, 0, blue), 0xCC0033u);  // r = 51*255/255, b = 204*255/255
}

TEST(Png, PaletteWithTransparencyChunkBlendsTheSameWay) {
  TempDir dir;
  // Index 0 is black with alpha 128 from the transparency chunk, which gives the same 0x7F7F7F as
  // the RGBA case. Index 1 is magenta with alpha 255.
  PngSpec spec{2, 1, kPalette, 8, {0, 1}, {0, 0, 0, 255, 0, 255}, {128, 255}};
  EXPECT_EQ(Decoded(dir, spec, 0), 0x7F7F7Fu);
  EXPECT_EQ(Decoded(dir, spec, 1), kColorKey);  // opaque magenta stays the colour key
}

TEST(Png, OtherLayoutsBecomeRgb) {
  TempDir dir;
  EXPECT_EQ(Decoded(dir, {1, 1, kGray, 8, {0x40}}), 0x404040u);
  EXPECT_EQ(Decoded(dir, {2, 1, kGray, 1, {0x80}}), 0xFFFFFFu);  // 1-bit grey: white then black
  EXPECT_EQ(Decoded(dir, {2, 1, kGray, 1, {0x80}}, 1), 0u);
  EXPECT_EQ(Decoded(dir, {1, 1, kGrayAlpha, 8, {0, 128}}), 0x7F7F7Fu);
  // Only the high byte of each 16-bit sample counts: red 0x12, green 0xAB and blue 0xFF, which
  // BBGGRR packs as 0xFFAB12.
  EXPECT_EQ(Decoded(dir, {1, 1, kRgb, 16, {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0xFF}}), 0xFFAB12u);
}

TEST(Png, ErrorsCarryTheirMessages) {
  TempDir dir;
  Bitmap b;
  try {
    DecodePng(dir / "nada.png", b);
    FAIL();
  } catch (const PlatformError& e) {
    EXPECT_EQ(std::string(e.what()), "Error Opening File " + (dir / "nada.png") + "!");
  }
  testing::WritePng(dir / "ok.png", {4, 4, kRgb, 8, std::vector<uint8_t>(48, 7)});
  const std::string whole = testing::ReadBytes(dir / "ok.png");
  // Text with no PNG signature and the first half of a good file both fail with the same fixed
  // message, while a missing file's message names its path.
  for (const std::string& bad : {std::string("not a png"), whole.substr(0, whole.size() / 2)}) {
    testing::WriteBytes(dir / "bad.png", bad);
    try {
      DecodePng(dir / "bad.png", b);
      FAIL();
    } catch (const PlatformError& e) {
      EXPECT_STREQ(e.what(), "Error Reading File!");
    }
  }
}

TEST(Gif, FirstFrameSitsOnItsLogicalScreen) {
  TempDir dir;
  // A 2 x 1 frame at (1, 1) of a 4 x 3 screen: red, blue.
  testing::WriteGif(dir / "g.gif", 4, 3, 1, 1, 2, 1, {0, 1}, {255, 0, 0, 0, 0, 255});
  Bitmap b;
  ASSERT_TRUE(DecodeGif(dir / "g.gif", b));
  EXPECT_EQ(b.Width(), 4);
  EXPECT_EQ(b.Height(), 3);
  // Index 0 is red, which BBGGRR stores as 0x0000FF. Pixels outside the frame keep the screen's
  // white.
  EXPECT_EQ(b.Pixel(1, 1), 0x0000FFu);
  EXPECT_EQ(b.Pixel(2, 1), 0xFF0000u);
  EXPECT_EQ(b.Pixel(0, 0), kWhite);
  EXPECT_EQ(b.Pixel(3, 2), kWhite);
}

TEST(Gif, InterlacedRowsAndTransparentColour) {
  TempDir dir;
  std::vector<uint8_t> palette, indexes;
  // Palette entry i is red at i * 30 and row y uses index y, so each row's colour shows whether
  // the interlaced rows were put back in order.
  for (int i = 0; i < 8; ++i) palette.insert(palette.end(), {uint8_t(i * 30), 0, 0});
  for (int y = 0; y < 8; ++y) indexes.push_back(static_cast<uint8_t>(y));
  testing::WriteGif(dir / "i.gif", 1, 8, 0, 0, 1, 8, indexes, palette, /*interlaced=*/true,
                    /*transparent=*/5);
  Bitmap b;
  ASSERT_TRUE(DecodeGif(dir / "i.gif", b));
  for (int y = 0; y < 8; ++y) {
    if (y == 5) EXPECT_EQ(b.Pixel(0, y), kWhite);  // see-through: the screen's white
    else EXPECT_EQ(b.Pixel(0, y), static_cast<Color>(y * 30)) << y;
  }
}

TEST(Jpeg, SaveAndLoad) {
  TempDir dir;
  Bitmap picture(32, 16);
  picture.Fill(0x2040C0);
  picture.FillRect(16, 0, 16, 16, 0xFFFFFF);
  SaveJpeg(dir / "foto.png", picture);  // the extension becomes .jpg
  Bitmap loaded;
  ASSERT_TRUE(DecodeJpeg(dir / "foto.jpg", loaded));
  EXPECT_EQ(loaded.Width(), 32);
  EXPECT_EQ(loaded.Height(), 16);
  // JPEG is lossy, so each of the three channels may differ by up to 8.
  auto near = [](Color a, Color b) {
    for (int shift : {0, 8, 16})
      if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) return false;
    return true;
  };
  EXPECT_TRUE(near(loaded.Pixel(4, 8), 0x2040C0)) << std::hex << loaded.Pixel(4, 8);
  EXPECT_TRUE(near(loaded.Pixel(28, 8), 0xFFFFFF)) << std::hex << loaded.Pixel(28, 8);
}

TEST(Decoders, CorruptFilesLeaveThePictureAlone) {
  TempDir dir;
  testing::WriteBytes(dir / "bad.jpg", "\xFF\xD8\xFF garbage");
  testing::WriteBytes(dir / "bad.gif", "GIF89a\x01");
  testing::WriteBytes(dir / "bad.bmp", "BM\x10");
  Bitmap b(2, 2);
  b.Fill(0x123456);
  EXPECT_FALSE(DecodeJpeg(dir / "bad.jpg", b));
  EXPECT_FALSE(DecodeGif(dir / "bad.gif", b));
  EXPECT_FALSE(DecodeBmp(dir / "bad.bmp", b));
  // A missing JPEG also just returns false, where a missing PNG makes DecodePng throw.
  EXPECT_FALSE(DecodeJpeg(dir / "missing.jpg", b));
  EXPECT_EQ(b.Width(), 2);
  EXPECT_EQ(b.Pixel(1, 1), 0x123456u);
}

// Cut short and scrambled copies of good files: each decoder may refuse
// them, none may crash or read out of bounds.
TEST(Decoders, DamagedFilesAreRefusedSafely) {
  TempDir dir;
  Bitmap picture(37, 23);
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) picture.SetPixel(x, y, static_cast<Color>(x * 7 + y * 1000));
  SaveJpeg(dir / "ok.jpg", picture);
  testing::WritePng(dir / "ok.png", {5, 4, kRgba, 8, std::vector<uint8_t>(80, 90)});
  testing::WriteGif(dir / "ok.gif", 6, 6, 1, 1, 4, 4, std::vector<uint8_t>(16, 1), {0, 0, 0, 9, 9, 9}, true);
  testing::WriteBmp(dir / "ok.bmp", 3, 3, std::vector<uint32_t>(9, 0x123456));
  uint32_t seed = 12345;
  // A linear congruential generator with a fixed seed, so every run flips the same bytes.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (const char* ext : {"jpg", "png", "gif", "bmp"}) {
    const std::string good = testing::ReadBytes(dir / (std::string("ok.") + ext));
    for (int variant = 0; variant < 60; ++variant) {
      // Variants 0 to 19 keep variant % 20 twentieths of the file, from empty up to 95%. From 20
      // on, the whole file gets variant / 10 flipped bytes: 2 for variants 20 to 29, up to 5 for
      // variants 50 to 59.
      std::string bad = good.substr(0, good.size() * (variant % 20) / 20);
      if (variant >= 20) {
        bad = good;
        for (int flips = 0; flips < variant / 10; ++flips) bad[next() % bad.size()] ^= static_cast<char>(next());
      }
      const std::string path = dir / (std::string("bad.") + ext);
      testing::WriteBytes(path, bad);
      Bitmap b;
      // DecodePng reports damage by throwing, so only that call is wrapped. The others report it
      // by return value, which is ignored here.
      if (std::string(ext) == "png") {
        try {
          DecodePng(path, b);
        } catch (const PlatformError&) {
        }
      } else if (std::string(ext) == "jpg") {
        DecodeJpeg(path, b);
      } else if (std::string(ext) == "gif") {
        DecodeGif(path, b);
      } else {
        DecodeBmp(path, b);
      }
      // Whatever a decoder made of the damage, the picture must stay at or under 64 Mi pixels.
      EXPECT_LE(int64_t{b.Width()} * b.Height(), 64 * 1024 * 1024) << ext << " " << variant;
    }
  }
}

}  // namespace
}  // namespace velora
