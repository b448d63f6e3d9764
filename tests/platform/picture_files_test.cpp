/*
 * Tests the picture decoders (PNG, GIF, JPEG, BMP), the JPEG saver and the picture size limit.
 * Each test writes a file into a TempDir, either with the fixture writers or straight through
 * libpng and libjpeg, then decodes it into a Bitmap and compares pixels as BBGGRR colours. A
 * decoder reports failure by throwing PlatformError, and Decodes turns that into a bool. The
 * checks cover alpha blending and layout conversion, exact error messages, failed decodes leaving
 * the target bitmap as it was, and sizes exactly at kMaxPictureSide and kMaxPicturePixels loading
 * while one step beyond is refused.
 */
#include "platform/picture_files.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>

#include "platform/error.h"
#include "support/fixtures.h"

namespace velora {
namespace {

using testing::PngSpec;
using testing::TempDir;

// These are the PNG colour type codes of the PNG standard: 0 grey, 2 RGB, 3 palette, 4 grey with
// alpha, 6 RGBA.
constexpr int kRgba = 6, kRgb = 2, kPalette = 3, kGray = 0, kGrayAlpha = 4;

// Whether `decode` read the picture; its error, if any, goes to `why`.
bool Decodes(void (*decode)(const std::string&, Bitmap&), const std::string& path, Bitmap& bitmap,
             std::string* why = nullptr) {
  // Only PlatformError is turned into false; any other exception escapes and fails the test.
  try {
    decode(path, bitmap);
    return true;
  } catch (const PlatformError& e) {
    if (why) *why = e.what();
    return false;
  }
}

// `base` is taken by value, so each call decodes over its own copy and the caller's bitmap stays
// as it was; passing a filled bitmap lets blending show over existing pixels rather than over an
// empty one.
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
  // Alpha 0 leaves nothing of the red, so only the white behind it shows.
  EXPECT_EQ(Decoded(dir, spec, 1), kWhite);
  EXPECT_EQ(Decoded(dir, spec, 2), 0x00FF00u);
}

TEST(Png, AlphaBlendsOverTheExistingPixels) {
  TempDir dir;
  // In BBGGRR, 0xFF0000 is pure blue; it is given to Decoded as the base the PNG is blended over.
  Bitmap blue(1, 1);
  blue.Fill(0xFF0000);                                  // BBGGRR
  const PngSpec spec{1, 1, kRgba, 8, {255, 0, 0, 51}};  // red at alpha 51: T = 204
  EXPECT_EQ(Decoded(dir, spec, 0, blue), 0xCC0033u);    // r = 51*255/255, b = 204*255/255
}

TEST(Png, PaletteWithTransparencyChunkBlendsTheSameWay) {
  TempDir dir;
  // Palette entry 0 is black and entry 1 magenta; the transparency list gives them alpha 128 and
  // 255, so index 0 blends to the same grey as the RGBA case.
  PngSpec spec{2, 1, kPalette, 8, {0, 1}, {0, 0, 0, 255, 0, 255}, {128, 255}};
  EXPECT_EQ(Decoded(dir, spec, 0), 0x7F7F7Fu);
  EXPECT_EQ(Decoded(dir, spec, 1), kColorKey);  // opaque magenta stays the colour key
}

TEST(Png, OtherLayoutsBecomeRgb) {
  TempDir dir;
  EXPECT_EQ(Decoded(dir, {1, 1, kGray, 8, {0x40}}), 0x404040u);
  // At depth 1 the byte 0x80 holds the bits 1 then 0, high bit first, so pixel 0 is full grey and
  // pixel 1 is zero.
  EXPECT_EQ(Decoded(dir, {2, 1, kGray, 1, {0x80}}), 0xFFFFFFu);  // 1-bit grey: white then black
  EXPECT_EQ(Decoded(dir, {2, 1, kGray, 1, {0x80}}, 1), 0u);
  EXPECT_EQ(Decoded(dir, {1, 1, kGrayAlpha, 8, {0, 128}}), 0x7F7F7Fu);
  // Only the high byte of each 16-bit sample is kept: R 0x12, G 0xAB, B 0xFF, which reads 0xFFAB12
  // in BBGGRR.
  EXPECT_EQ(Decoded(dir, {1, 1, kRgb, 16, {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0xFF}}), 0xFFAB12u);
}

TEST(Png, ErrorsCarryTheirMessages) {
  TempDir dir;
  Bitmap b;
  try {
    // A missing file gives a message naming its path; the damaged files below give a fixed message
    // with no path.
    DecodePng(dir / "nada.png", b);
    FAIL();
  } catch (const PlatformError& e) {
    EXPECT_EQ(std::string(e.what()), "Error Opening File " + (dir / "nada.png") + "!");
  }
  testing::WritePng(dir / "ok.png", {4, 4, kRgb, 8, std::vector<uint8_t>(48, 7)});
  const std::string whole = testing::ReadBytes(dir / "ok.png");
  // One input lacks the PNG signature, and the other is the first half of a valid file, so its
  // data stops partway.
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
  ASSERT_TRUE(Decodes(DecodeGif, dir / "g.gif", b));
  EXPECT_EQ(b.Width(), 4);
  EXPECT_EQ(b.Height(), 3);
  // Red is 0x0000FF in BBGGRR, so the frame's index 0 lands at screen x 1 and index 1, blue, at x
  // 2.
  EXPECT_EQ(b.Pixel(1, 1), 0x0000FFu);
  EXPECT_EQ(b.Pixel(2, 1), 0xFF0000u);
  EXPECT_EQ(b.Pixel(0, 0), kWhite);
  EXPECT_EQ(b.Pixel(3, 2), kWhite);
}

TEST(Gif, InterlacedRowsAndTransparentColour) {
  TempDir dir;
  std::vector<uint8_t> palette, indexes;
  // Entry i has red i * 30, so a pixel reading y * 30 shows that row y got index y once the
  // interlaced rows were put back in order.
  for (int i = 0; i < 8; ++i) palette.insert(palette.end(), {uint8_t(i * 30), 0, 0});
  for (int y = 0; y < 8; ++y) indexes.push_back(static_cast<uint8_t>(y));
  testing::WriteGif(dir / "i.gif", 1, 8, 0, 0, 1, 8, indexes, palette, /*interlaced=*/true,
                    /*transparent=*/5);
  Bitmap b;
  ASSERT_TRUE(Decodes(DecodeGif, dir / "i.gif", b));
  for (int y = 0; y < 8; ++y) {
    if (y == 5)
      EXPECT_EQ(b.Pixel(0, y), kWhite);  // see-through: the screen's white
    else
      EXPECT_EQ(b.Pixel(0, y), static_cast<Color>(y * 30)) << y;
  }
}

TEST(Jpeg, SaveAndLoad) {
  TempDir dir;
  Bitmap picture(32, 16);
  picture.Fill(0x2040C0);
  picture.FillRect({16, 0, 16, 16}, 0xFFFFFF);
  SaveJpeg(dir / "foto.png", picture);  // the extension becomes .jpg
  Bitmap loaded;
  ASSERT_TRUE(Decodes(DecodeJpeg, dir / "foto.jpg", loaded));
  EXPECT_EQ(loaded.Width(), 32);
  EXPECT_EQ(loaded.Height(), 16);
  // JPEG is lossy, so each of the three 8-bit channels may differ by up to 8.
  auto near = [](Color a, Color b) {
    for (int shift : {0, 8, 16})
      if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) return false;
    return true;
  };
  EXPECT_TRUE(near(loaded.Pixel(4, 8), 0x2040C0)) << std::hex << loaded.Pixel(4, 8);
  EXPECT_TRUE(near(loaded.Pixel(28, 8), 0xFFFFFF)) << std::hex << loaded.Pixel(28, 8);
}

// The error names the file and tells a missing one from one that is no picture.
TEST(Decoders, CorruptFilesLeaveThePictureAlone) {
  TempDir dir;
  // Each damaged file begins with its format's signature and then breaks off, so it fails as that
  // format rather than as an unknown file.
  testing::WriteBytes(dir / "bad.jpg", "\xFF\xD8\xFF garbage");
  testing::WriteBytes(dir / "bad.gif", "GIF89a\x01");
  testing::WriteBytes(dir / "bad.bmp", "BM\x10");
  const struct {
    void (*decode)(const std::string&, Bitmap&);
    const char* file;
    const char* why;
  } cases[] = {
      {DecodeJpeg, "bad.jpg", "\" as a JPEG picture."},
      {DecodeGif, "bad.gif", "\" as a GIF picture."},
      {DecodeBmp, "bad.bmp", "\" as a picture."},
      {DecodeJpeg, "missing.jpg", "\". No such file or directory"},
      {DecodeGif, "missing.gif", "\". No such file or directory"},
      {DecodeBmp, "missing.bmp", "\". No such file or directory"},
  };
  // The 2 x 2 fill is checked after the loop to show that none of the six failed decodes touched
  // it.
  Bitmap b(2, 2);
  b.Fill(0x123456);
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(Decodes(c.decode, dir / c.file, b, &why)) << c.file;
    // The message ends with the file's path, a closing quote, and then either the format phrase or
    // the system's text for a missing file.
    EXPECT_TRUE(why.ends_with(dir / c.file + c.why)) << why;
  }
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
  testing::WriteGif(dir / "ok.gif", 6, 6, 1, 1, 4, 4, std::vector<uint8_t>(16, 1),
                    {0, 0, 0, 9, 9, 9}, true);
  testing::WriteBmp(dir / "ok.bmp", 3, 3, std::vector<uint32_t>(9, 0x123456));
  uint32_t seed = 12345;
  // A linear congruential generator with a fixed seed, so every run flips the same bytes.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (const char* ext : {"jpg", "png", "gif", "bmp"}) {
    const std::string good = testing::ReadBytes(dir / (std::string("ok.") + ext));
    for (int variant = 0; variant < 60; ++variant) {
      // Variants 0 to 19 keep variant/20 of the file, from no bytes up to 95% of it.
      std::string bad = good.substr(0, good.size() * (variant % 20) / 20);
      // Variants 20 to 59 are whole copies with variant/10 bytes scrambled, that is 2 to 5 of
      // them.
      if (variant >= 20) {
        bad = good;
        for (int flips = 0; flips < variant / 10; ++flips)
          bad[next() % bad.size()] ^= static_cast<char>(next());
      }
      const std::string path = dir / (std::string("bad.") + ext);
      testing::WriteBytes(path, bad);
      Bitmap b;
      if (std::string(ext) == "png") {
        try {
          DecodePng(path, b);
        } catch (const PlatformError&) {
        }
      } else if (std::string(ext) == "jpg") {
        Decodes(DecodeJpeg, path, b);
      } else if (std::string(ext) == "gif") {
        Decodes(DecodeGif, path, b);
      } else {
        Decodes(DecodeBmp, path, b);
      }
      // Whatever each decoder did, the bitmap never holds more than the pixel limit; the product
      // is taken in 64 bits so that a huge width times height cannot overflow int.
      EXPECT_LE(int64_t{b.Width()} * b.Height(), kMaxPicturePixels) << ext << " " << variant;
    }
  }
}

// ---- the picture size limit, at its exact edges

// A grey picture of any size, written a row at a time.
void WriteGreyPng(const std::string& path, int width, int height) {
  FILE* file = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  // Raises libpng's width and height limits for writing, so files with sides past kMaxPictureSide
  // can be made.
  png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
  // The lowest compression level keeps writing these large test pictures quick.
  png_set_compression_level(png, 1);
  png_set_IHDR(png, info, width, height, 8, kGray, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // One row of mid grey 0x80 is written again for every line.
  std::vector<png_byte> row(width, 0x80);
  for (int y = 0; y < height; ++y) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

void WriteGreyJpeg(const std::string& path, int width, int height) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the output buffer; it is copied to the file and freed only after the
  // compressor is destroyed.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 1;
  info.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(width, 0x80);
  JSAMPROW rows[] = {row.data()};
  while (info.next_scanline < info.image_height) jpeg_write_scanlines(&info, rows, 1);
  jpeg_finish_compress(&info);
  testing::WriteBytes(path, std::string(reinterpret_cast<const char*>(buffer), size));
  jpeg_destroy_compress(&info);
  std::free(buffer);
}

// A GIF screen of the given size whose only pixel, red, is its last one.
void WriteCornerGif(const std::string& path, int width, int height) {
  // A 1 x 1 frame at the far corner with palette index 0, red, so the last pixel proves the whole
  // screen was built.
  testing::WriteGif(path, width, height, width - 1, height - 1, 1, 1, {0}, {255, 0, 0});
}

struct SizeCase {
  int width, height;
  bool loads;
};
// Each side is tried at the limit and one past it, with the other side 2; the last pair tests the
// total pixel count instead of a side.
constexpr SizeCase kLimitEdges[] = {
    {kMaxPictureSide, 2, true}, {kMaxPictureSide + 1, 2, false},
    {2, kMaxPictureSide, true}, {2, kMaxPictureSide + 1, false},
    {8192, 8192, true},   // exactly the pixel limit
    {8065, 8321, false},  // one pixel more
};
// Checked at compile time: 8192 * 8192 is the pixel limit and 8065 * 8321 is one more, so the last
// two cases stay exactly on the edge.
static_assert(8192 * 8192 == kMaxPicturePixels && 8065 * 8321 == kMaxPicturePixels + 1);

// Loading ends as for a corrupt picture (false, or the PNG error) or in a
// bitmap of exactly the picture's size whose last pixel was decoded.
TEST(PictureLimit, EachReaderLoadsUpToTheLimitAndRefusesBeyond) {
  TempDir dir;
  for (const SizeCase& c : kLimitEdges) {
    const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
    struct Reader {
      const char* name;
      void (*write)(const std::string&, int, int);
      void (*decode)(const std::string&, Bitmap&);
      Color last_pixel;
    };
    const Reader readers[] = {
        {"p.png", WriteGreyPng,
         [](const std::string& path, Bitmap& b) {
           try {
             DecodePng(path, b);
           } catch (const PlatformError& e) {
             EXPECT_STREQ(e.what(), "Error Reading File!");
             throw;
           }
         },
         0x808080},
        {"p.jpg", WriteGreyJpeg, DecodeJpeg, 0x808080},
        {"p.gif", WriteCornerGif, DecodeGif, 0x0000FF},
    };
    for (const Reader& r : readers) {
      r.write(dir / r.name, c.width, c.height);
      // The 3 x 3 start shows whether a refused decode left the bitmap alone.
      Bitmap b(3, 3);
      ASSERT_EQ(Decodes(r.decode, dir / r.name, b), c.loads) << r.name << " " << at;
      if (c.loads) {
        ASSERT_EQ(b.Width(), c.width) << r.name << " " << at;
        ASSERT_EQ(b.Height(), c.height) << r.name << " " << at;
        EXPECT_EQ(b.Pixel(c.width - 1, c.height - 1), r.last_pixel) << r.name << " " << at;
      } else {
        EXPECT_EQ(b.Width(), 3) << r.name << " " << at;  // left as it was
      }
      std::remove((dir / r.name).c_str());
    }
  }
}

TEST(PictureLimit, BmpBeyondTheLimitIsRefused) {
  TempDir dir;
  // A row one pixel wider than kMaxPictureSide is refused, and one of exactly kMaxPictureSide
  // loads.
  testing::WriteBmp(dir / "wide.bmp", kMaxPictureSide + 1, 1,
                    std::vector<uint32_t>(kMaxPictureSide + 1, 0x00FF00));
  testing::WriteBmp(dir / "edge.bmp", kMaxPictureSide, 1,
                    std::vector<uint32_t>(kMaxPictureSide, 0x00FF00));
  Bitmap b;
  EXPECT_FALSE(Decodes(DecodeBmp, dir / "wide.bmp", b));
  ASSERT_TRUE(Decodes(DecodeBmp, dir / "edge.bmp", b));
  EXPECT_EQ(b.Width(), kMaxPictureSide);
  EXPECT_EQ(b.Pixel(kMaxPictureSide - 1, 0), 0x00FF00u);
}

// Asked to grow beyond the limit, a bitmap is cut to it and says so; every
// pixel it then reports is there to write.
TEST(PictureLimit, BitmapsAreCutToTheLimit) {
  // Over-long sides are cut to kMaxPictureSide; a square of that side is cut to 2048 rows to keep
  // within the pixel count; a negative width leaves an empty bitmap.
  const struct {
    int width, height, kept_width, kept_height;
  } cases[] = {
      {kMaxPictureSide + 1, 4, kMaxPictureSide, 4},
      {4, 0x7FFFFFFF, 4, kMaxPictureSide},
      {kMaxPictureSide, kMaxPictureSide, kMaxPictureSide, 2048},
      {-5, 7, 0, 0},
  };
  for (const auto& c : cases) {
    Bitmap b(2, 2);
    EXPECT_FALSE(b.SetSize(c.width, c.height)) << c.width << "x" << c.height;
    EXPECT_EQ(b.Width(), c.kept_width);
    EXPECT_EQ(b.Height(), c.kept_height);
    // A fill far larger than the bitmap is clipped to it, and reading back the last pixel shows
    // that the reported size is fully writable.
    b.FillRect({0, 0, 0x7FFFFFFF, 0x7FFFFFFF}, 0x123456);
    if (!b.IsEmpty()) {
      EXPECT_EQ(b.Pixel(b.Width() - 1, b.Height() - 1), 0x123456u);
    }
    Bitmap fresh;
    // AllocateUninitialized refuses in the same cases and cuts the width the same way as SetSize.
    EXPECT_FALSE(fresh.AllocateUninitialized(c.width, c.height));
    EXPECT_EQ(fresh.Width(), c.kept_width);
  }
  Bitmap b;
  // Sizes exactly at the limits are accepted, and both calls return true.
  EXPECT_TRUE(b.SetSize(8192, 8192));
  EXPECT_TRUE(b.AllocateUninitialized(kMaxPictureSide, 1));
}

}  // namespace
}  // namespace velora
