/*
 * Decodes PNG, JPEG, GIF and BMP files into Bitmap pixels, 32-bit words with alpha in the top byte
 * and red, green and blue below it, and encodes a bitmap back to JPEG. libpng and libjpeg report
 * errors by longjmp back to a setjmp point in the function that started them, which cleans up and
 * returns false; the public functions turn that into a PlatformError. Decoders fill a local bitmap
 * or buffer and move it into the caller's only on success. PNG pixels with alpha are blended over
 * white on a new bitmap, or over the existing pixels otherwise.
 */
#include "platform/picture_files.h"

#include <gif_lib.h>
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

// jpeglib needs FILE and size_t declared first.
#include <jpeglib.h>

#include "platform/error.h"
#include "platform/files.h"

namespace velora {
namespace {

// ---- PNG

struct PngReader {
  FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  // Frees whatever of the three was made, so every throw in DecodePng after the file opens leaves
  // nothing open; info is passed only once it exists.
  ~PngReader() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (file) std::fclose(file);
  }
};

// libpng calls this on a fatal error; jumping to the buffer set in ReadPngPixels makes its setjmp
// return 1, so that function returns false.
void PngError(png_structp png, png_const_charp) {
  longjmp(png_jmpbuf(png), 1);
}
// Warnings are dropped rather than printed.
void PngWarning(png_structp, png_const_charp) {}

// Reads 8-bit pixels of four bytes into the rows `allocate` returns for the
// picture's size: B, G, R, 255 without alpha; R, G, B, A with it.
// Returns false on any libpng error.
template <class Allocate>
bool ReadPngPixels(PngReader& r, Allocate allocate, bool& has_alpha) {
  // Every libpng call below can jump back here on a bad file; the PngReader destructor then frees
  // the structures.
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_init_io(r.png, r.file);
  // libpng itself refuses a side longer than kMaxPictureSide while reading the header, before
  // PictureSizeFits judges the pair.
  png_set_user_limits(r.png, kMaxPictureSide, kMaxPictureSide);
  png_read_info(r.png, r.info);
  png_uint_32 width, height;
  int bit_depth, color_type;
  png_get_IHDR(r.png, r.info, &width, &height, &bit_depth, &color_type, nullptr, nullptr, nullptr);
  if (!PictureSizeFits(width, height)) return false;
  if (color_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(r.png);
  if (color_type == PNG_COLOR_TYPE_GRAY && bit_depth < 8) png_set_expand_gray_1_2_4_to_8(r.png);
  // A tRNS chunk (palette alpha or a grey or colour key) becomes a real alpha channel, so such
  // pictures take the alpha path below.
  if (png_get_valid(r.png, r.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(r.png);
  if (bit_depth < 8) png_set_packing(r.png);
  // Grey, grey with alpha and 16-bit samples become 8-bit colour too.
  if (bit_depth == 16) png_set_strip_16(r.png);
  if (color_type == PNG_COLOR_TYPE_GRAY || color_type == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(r.png);
  // Example: an RGB picture with a tRNS key colour has no alpha bit in its colour type but still
  // counts as having alpha.
  has_alpha = (color_type & PNG_COLOR_MASK_ALPHA) || png_get_valid(r.png, r.info, PNG_INFO_tRNS);
  // Without alpha libpng lays pixels out as scan lines are; with it, our
  // blending pass swaps red and blue on the way.
  if (!has_alpha) {
    png_set_bgr(r.png);
    // Bytes come out B, G, R, then 0xFF, the Bitmap's own layout, so opaque pictures need no pass
    // afterwards.
    png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
  }
  // Lets png_read_image run every interlace pass into the full rows.
  png_set_interlace_handling(r.png);
  png_read_update_info(r.png, r.info);
  // Each row handed to libpng holds exactly width pixels of four bytes, so any other layout after
  // the transforms is refused.
  if (png_get_rowbytes(r.png, r.info) != width * 4) return false;
  std::vector<png_bytep>& rows = allocate(static_cast<int>(width), static_cast<int>(height));
  // allocate hands back an empty list when the bitmap could not be made, which this catches.
  if (rows.size() != height) return false;
  png_read_image(r.png, rows.data());
  // Reads on to the end chunk; an error there still fails the decode.
  png_read_end(r.png, nullptr);
  return true;
}

// A pixel with alpha over an existing one: with the transparency T = 255 -
// alpha, each channel becomes (T * existing + (255 - T) * new) / 255.
inline uint32_t Blend(uint32_t existing, uint32_t fresh) {
  // Example: existing white 0xFFFFFFFF and fresh 0x80000000 (alpha 128, black) give t = 127, each
  // channel (127 * 255) / 255 = 127, so 0xFF7F7F7F.
  const unsigned t = 255u - (fresh >> 24);
  // Fully opaque keeps the fresh pixel and fully transparent keeps the existing one, skipping the
  // division.
  if (t == 0) return fresh;
  if (t == 255) return existing;
  // The result is always opaque; only the three colour bytes are mixed.
  uint32_t mixed = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const unsigned old = (existing >> shift) & 0xFF, now = (fresh >> shift) & 0xFF;
    mixed |= ((t * old + (255 - t) * now) / 255) << shift;
  }
  return mixed;
}

// ---- JPEG

struct JpegError {
  // manager comes first so that the err pointer libjpeg hands back can be cast to the whole
  // JpegError.
  jpeg_error_mgr manager;
  jmp_buf jump;
};

// libjpeg must not return from error_exit; this jumps back to the setjmp in the decoder or encoder
// instead.
void JpegErrorExit(j_common_ptr info) {
  longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}
// Set by the decoder only, to drop libjpeg's warnings and traces.
void JpegSilence(j_common_ptr, int) {}

bool DecodeJpegBytes(const std::string& bytes, Bitmap& out) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegErrorExit;
  error.manager.emit_message = JpegSilence;
  Bitmap decoded;
  // Any libjpeg error from here on lands here; decoded is never moved into out, so out keeps its
  // old picture.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  // TRUE makes a stream holding no image an error.
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGRX;  // straight into 0xFFRRGGBB scan lines
  jpeg_start_decompress(&info);
  // The size is known only after start_decompress, and is checked before any row is read.
  if (!PictureSizeFits(info.output_width, info.output_height) ||
      !decoded.AllocateUninitialized(info.output_width, info.output_height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // One scan line at a time, written straight into the bitmap's row for that line.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(decoded.ScanLine(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  out = std::move(decoded);
  return true;
}

// ---- GIF

// The first frame, on a bitmap of the logical screen's size; false on any
// error, leaving `bitmap` unchanged.
bool DecodeGifFirstFrame(const std::string& path, Bitmap& bitmap) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(ResolveGamePath(path).c_str(), &error);
  if (!gif) return false;
  // Closes the file on every return below, success or failure.
  struct Closer {
    GifFileType* gif;
    ~Closer() { DGifCloseFile(gif, nullptr); }
  } closer{gif};

  // Up to the first image, noting its transparent colour; the rest is never read.
  int transparent = -1;
  GifRecordType type;
  do {
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return false;
    // continue goes to the loop's test, so a non-extension record such as the image descriptor
    // ends the loop there.
    if (type != EXTENSION_RECORD_TYPE) continue;
    int code;
    GifByteType* block;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    // A graphic control block of at least four bytes whose lowest flag bit is set names its
    // transparent index in its fourth byte.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4 && (block[1] & 1))
      transparent = block[4];
    // The extension's remaining sub-blocks are skipped until libgif returns a null block.
    while (block)
      if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
  } while (type != IMAGE_DESC_RECORD_TYPE && type != TERMINATE_RECORD_TYPE);
  // A file that ends before any image, or whose descriptor cannot be read, fails.
  if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) == GIF_ERROR) return false;

  const GifImageDesc& d = gif->Image;
  // A local colour table wins over the global one; with neither the decode fails below.
  const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
  int screen_w = gif->SWidth, screen_h = gif->SHeight;
  // A screen with no size falls back to the image's own size.
  if (screen_w <= 0 || screen_h <= 0) screen_w = d.Width, screen_h = d.Height;
  if (!map || !PictureSizeFits(screen_w, screen_h) || !PictureSizeFits(d.Width, d.Height))
    return false;

  // Example: a four-colour map fills entries 0 to 3; the other 252 are white.
  uint32_t colors[256];
  for (int i = 0; i < 256; ++i) {
    // An index beyond the colour map shows the background, white.
    colors[i] = i < map->ColorCount
                    ? RgbPixel(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue)
                    : PixelFromColor(kWhite);
  }
  Bitmap screen;
  // Only an opaque image covering the whole screen writes every pixel, so only then may the bitmap
  // skip its fill; otherwise uncovered and transparent pixels keep what SetSize gives them.
  const bool covers = d.Left == 0 && d.Top == 0 && d.Width == screen_w && d.Height == screen_h;
  const bool allocated = covers && transparent < 0
                             ? screen.AllocateUninitialized(screen_w, screen_h)
                             : screen.SetSize(screen_w, screen_h);
  if (!allocated) return false;
  // Columns are clipped to the screen: an image 100 wide at Left = -10 on a 50-wide screen gives
  // first_x 10 and end_x 60, screen columns 0 to 49.
  const int first_x = std::max(0, -d.Left), end_x = std::min(d.Width, screen_w - d.Left);
  std::vector<GifPixelType> line(d.Width);
  auto read_row = [&](int y) {
    // Every line is read even when it falls off the screen, so the decoder stays in step with the
    // file.
    if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) return false;
    const int sy = d.Top + y;
    if (sy < 0 || sy >= screen_h) return true;
    // row is offset by Left, so row[x] is screen column Left + x.
    uint32_t* row = screen.ScanLine(sy) + d.Left;
    const GifPixelType* bits = line.data();
    if (transparent < 0) {
      for (int x = first_x; x < end_x; ++x) row[x] = colors[bits[x]];
    } else {
      for (int x = first_x; x < end_x; ++x)
        if (bits[x] != transparent) row[x] = colors[bits[x]];
    }
    return true;
  };
  if (d.Interlace) {
    // Interlaced rows are stored every eighth from 0, every eighth from 4, every fourth from 2,
    // then every second from 1; each is placed at its true y.
    static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int y = kStart[pass]; y < d.Height; y += kStep[pass])
        if (!read_row(y)) return false;
  } else {
    for (int y = 0; y < d.Height; ++y)
      if (!read_row(y)) return false;
  }
  // Only a full decode replaces bitmap.
  bitmap = std::move(screen);
  return true;
}

// ---- errors

// A missing file is told apart from one that is no picture.
void RequireFile(const std::string& path) {
  // The system's text for ENOENT ends the message, though the check is GameFileExists rather than
  // a failed open.
  if (!GameFileExists(path))
    throw PlatformError("Cannot open file \"" + EscapeUnprintable(path) + "\". " +
                        std::strerror(ENOENT));
}

[[noreturn]] void ThrowUnreadable(const char* format, const std::string& path) {
  throw PlatformError("Cannot read \"" + EscapeUnprintable(path) + "\" as a " + format +
                      " picture.");
}

}  // namespace

void DecodePng(const std::string& path, Bitmap& bitmap) {
  PngReader r;
  r.file = std::fopen(ResolveGamePath(path).c_str(), "rb");
  if (!r.file) throw PlatformError("Error Opening File " + path + "!");
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  // info is made only when png was, so a null info covers both failures.
  if (r.png) r.info = png_create_info_struct(r.png);
  if (!r.info) throw PlatformError("Error Reading File!");

  // A new bitmap is white, so its pixels can be decoded in place and blended
  // with white; over an existing picture they go through a buffer first.
  const bool fresh = bitmap.IsEmpty();
  Bitmap decoded;
  std::vector<png_bytep> rows;
  // Called by ReadPngPixels once the size is known; rows point into decoded's scan lines so libpng
  // writes in place, and an empty list reports a failed allocation.
  auto allocate = [&](int width, int height) -> std::vector<png_bytep>& {
    rows.clear();
    if (!decoded.AllocateUninitialized(width, height)) return rows;
    rows.resize(height);
    for (int y = 0; y < height; ++y) rows[y] = reinterpret_cast<png_bytep>(decoded.ScanLine(y));
    return rows;
  };
  bool has_alpha = false;
  if (!ReadPngPixels(r, allocate, has_alpha)) throw PlatformError("Error Reading File!");

  const int width = decoded.Width(), height = decoded.Height();
  // Swaps bytes 0 and 2, keeping alpha and green: 0x80112233 becomes 0x80332211.
  auto swap_red_blue = [](uint32_t p) {
    return (p & 0xFF00FF00u) | ((p & 0xFF) << 16) | ((p >> 16) & 0xFF);
  };
  // A new bitmap takes the decoded pixels; an opaque picture is already in order and is done.
  if (fresh) {
    bitmap = std::move(decoded);
    if (!has_alpha) return;
    for (int y = 0; y < height; ++y) {
      uint32_t* row = bitmap.ScanLine(y);
      // A branch-free swap the compiler vectorizes; most pixels are opaque.
      uint32_t translucent = 0;
      for (int x = 0; x < width; ++x) {
        const uint32_t p = swap_red_blue(row[x]);
        row[x] = p;
        // Notes, without a branch, whether any pixel's alpha is below 0xFF.
        translucent |= ~p & 0xFF000000u;
      }
      // Rows with no translucent pixel need no blending.
      if (!translucent) continue;
      for (int x = 0; x < width; ++x)
        if (row[x] < 0xFF000000u) row[x] = Blend(0xFFFFFFFFu, row[x]);
    }
    return;
  }
  // The existing picture takes the decoded size, then each pixel is blended over what SetSize
  // leaves; without alpha the filler is 0xFF, so Blend returns the new pixel.
  if (!bitmap.SetSize(width, height)) throw PlatformError("Error Reading File!");
  for (int y = 0; y < height; ++y) {
    const uint32_t* in = decoded.ScanLine(y);
    uint32_t* out = bitmap.ScanLine(y);
    for (int x = 0; x < width; ++x)
      out[x] = Blend(out[x], has_alpha ? swap_red_blue(in[x]) : in[x]);
  }
}

void DecodeJpeg(const std::string& path, Bitmap& bitmap) {
  // The whole file is read into memory and decoded there; a decode failure becomes the not-a-JPEG
  // error.
  if (!DecodeJpegBytes(ReadWholeFile(path), bitmap)) ThrowUnreadable("JPEG", path);
}

void DecodeGif(const std::string& path, Bitmap& bitmap) {
  RequireFile(path);
  if (!DecodeGifFirstFrame(path, bitmap)) ThrowUnreadable("GIF", path);
}

void DecodeBmp(const std::string& path, Bitmap& bitmap) {
  RequireFile(path);
  // Loaded locally and moved over only after LoadImageFile returns, so if it throws bitmap keeps
  // its picture.
  Bitmap loaded;
  loaded.LoadImageFile(path);
  bitmap = std::move(loaded);
}
std::string EncodeJpeg(const Bitmap& bitmap, int quality) {
  if (bitmap.IsEmpty()) throw PlatformError("Cannot save an empty picture as JPEG");
  jpeg_compress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegErrorExit;
  // jpeg_mem_dest allocates this buffer with malloc; it is freed on both the error path and the
  // normal one.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    throw PlatformError("JPEG error");
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = bitmap.Width();
  info.image_height = bitmap.Height();
  // Four bytes a pixel with the fourth ignored match the bitmap's scan lines, so rows go to
  // libjpeg without copying.
  info.input_components = 4;
  info.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&info);
  // TRUE keeps the quantization tables within baseline JPEG limits.
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // const_cast only satisfies JSAMPROW's type; libjpeg reads these rows.
    JSAMPROW row =
        reinterpret_cast<JSAMPROW>(const_cast<uint32_t*>(bitmap.ScanLine(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  // Copied out before the compressor and its buffer are freed.
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

void SaveJpeg(const std::string& file_name, const Bitmap& bitmap) {
  std::string name = file_name;
  // Example: "pics\a.b\shot.png" saves as "pics\a.b\shot.jpg", while "dir.v2/shot" becomes
  // "dir.v2/shot.jpg", since a dot before the last slash is no extension.
  const size_t slash = name.find_last_of("/\\");
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
  WriteWholeFile(name + ".jpg", EncodeJpeg(bitmap, 90));
}

}  // namespace velora
