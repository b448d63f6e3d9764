/*
 * Decodes PNG, JPEG, GIF and BMP files into Bitmap pixels and encodes a Bitmap as JPEG bytes or a
 * file, using libpng, libjpeg and giflib directly. Every decoder refuses pictures beyond
 * SaneSize's limits. DecodePng throws PlatformError on failure, while the other decoders return
 * false and replace the target bitmap only after a full decode. The error handlers of libpng and
 * libjpeg longjmp back to the setjmp in the reading or writing function, and small owner structs
 * release the library state on every return. PNG alpha is read inverted and blended over the
 * bitmap's existing pixels.
 */
#include "view/picture_files.h"

#include <gif_lib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

// jpeglib needs FILE and size_t declared first.
#include <jpeglib.h>

#include "platform/error.h"
#include "platform/files.h"

namespace velora {
namespace {

// Pictures larger than this are refused rather than exhausting memory.
constexpr int64_t kMaxPixels = 64 * 1024 * 1024;
constexpr int kMaxSide = 32768;

// A 32768 × 2048 picture (64 Mi pixels) passes; 32768 × 32768 is refused by the pixel limit.
bool SaneSize(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         width * height <= kMaxPixels;
}

// ---- PNG

struct PngReader {
  FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  // Runs on every return or throw from DecodePng, freeing the libpng structs before closing the
  // file.
  ~PngReader() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (file) std::fclose(file);
  }
};

// Jumps back to the setjmp in ReadPngPixels, which then returns false.
void PngError(png_structp png, png_const_charp) { longjmp(png_jmpbuf(png), 1); }
void PngWarning(png_structp, png_const_charp) {}

// Reads every row as 8-bit RGB or RGBA with the alpha inverted (0 opaque).
// Returns false on any libpng error.
bool ReadPngPixels(PngReader& r, png_uint_32& width, png_uint_32& height, int& channels,
                   std::vector<png_byte>& pixels, std::vector<png_bytep>& rows) {
  // Set before any libpng call that can fail.
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_init_io(r.png, r.file);
  // libpng itself refuses headers that exceed the side limit.
  png_set_user_limits(r.png, kMaxSide, kMaxSide);
  png_read_info(r.png, r.info);
  int bit_depth, color_type;
  png_get_IHDR(r.png, r.info, &width, &height, &bit_depth, &color_type, nullptr, nullptr, nullptr);
  if (!SaneSize(width, height)) return false;
  // Alpha is inverted so that 0 means opaque, as ComposePng expects.
  png_set_invert_alpha(r.png);
  if (color_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(r.png);
  if (color_type == PNG_COLOR_TYPE_GRAY && bit_depth < 8) png_set_expand_gray_1_2_4_to_8(r.png);
  if (png_get_valid(r.png, r.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(r.png);
  if (bit_depth < 8) png_set_packing(r.png);
  // Grey, grey with alpha and 16-bit samples become 8-bit RGB(A), the two
  // layouts the composer knows.
  if (bit_depth == 16) png_set_strip_16(r.png);
  if (color_type == PNG_COLOR_TYPE_GRAY || color_type == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(r.png);
  png_set_interlace_handling(r.png);
  png_read_update_info(r.png, r.info);
  const size_t row_bytes = png_get_rowbytes(r.png, r.info);
  // Channels are derived from the row bytes after the transforms: a width of 100 with 400 row
  // bytes gives 4.
  channels = static_cast<int>(row_bytes / width);
  if (channels != 3 && channels != 4) return false;
  pixels.resize(row_bytes * height);
  rows.resize(height);
  // Each row pointer addresses a slice of the single pixels buffer.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + y * row_bytes;
  png_read_image(r.png, rows.data());
  png_read_end(r.png, nullptr);
  return true;
}

void ComposePng(Bitmap& bitmap, const std::vector<png_bytep>& rows, int width, int height,
                int channels) {
  bitmap.SetSize(width, height);
  for (int y = 0; y < height; ++y) {
    const png_byte* in = rows[y];
    uint32_t* out = bitmap.ScanLine(y);
    for (int x = 0; x < width; ++x, in += channels) {
      if (channels == 3) {
        out[x] = RgbPixel(in[0], in[1], in[2]);
        continue;
      }
      const unsigned t = in[3];  // 0 opaque, 255 fully transparent
      // A fully transparent pixel leaves whatever the bitmap held there.
      if (t == 255) continue;
      if (t == 0) {
        out[x] = RgbPixel(in[0], in[1], in[2]);
        continue;
      }
      const uint32_t old = out[x];
      auto mix = [t](unsigned existing, unsigned fresh) {
        // For example, t = 64 with an existing value of 200 and a new value of 0 gives (64 × 200 +
        // 191 × 0) / 255 = 50.
        return static_cast<uint8_t>((t * existing + (255 - t) * fresh) / 255);
      };
      out[x] = RgbPixel(mix((old >> 16) & 0xFF, in[0]), mix((old >> 8) & 0xFF, in[1]),
                        mix(old & 0xFF, in[2]));
    }
  }
}

// ---- JPEG

struct JpegError {
  // manager comes first, so the err pointer libjpeg holds can be cast back to JpegError.
  jpeg_error_mgr manager;
  jmp_buf jump;
};

// info->err points at error.manager, so the cast recovers the enclosing JpegError and its jump
// buffer.
void JpegErrorExit(j_common_ptr info) { longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void JpegSilence(j_common_ptr, int) {}

bool DecodeJpegBytes(const std::string& bytes, Bitmap& out) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegErrorExit;
  error.manager.emit_message = JpegSilence;
  Bitmap decoded;
  // A later longjmp lands here, after libjpeg's error_exit.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGRX;  // straight into 0xFFRRGGBB scan lines
  jpeg_start_decompress(&info);
  // The output size is known only after jpeg_start_decompress, so it is checked here.
  if (!SaneSize(info.output_width, info.output_height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  decoded.SetSize(info.output_width, info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(decoded.ScanLine(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  // out is replaced only after every scan line was read.
  out = std::move(decoded);
  return true;
}

}  // namespace

void DecodePng(const std::string& path, Bitmap& bitmap) {
  PngReader r;
  r.file = std::fopen(ResolveGamePath(path).c_str(), "rb");
  if (!r.file) throw PlatformError("Error Opening File " + path + "!");
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (r.png) r.info = png_create_info_struct(r.png);
  png_uint_32 width = 0, height = 0;
  int channels = 0;
  std::vector<png_byte> pixels;
  std::vector<png_bytep> rows;
  if (!r.info || !ReadPngPixels(r, width, height, channels, pixels, rows))
    throw PlatformError("Error Reading File!");
  ComposePng(bitmap, rows, static_cast<int>(width), static_cast<int>(height), channels);
}

bool DecodeJpeg(const std::string& path, Bitmap& bitmap) {
  std::string bytes;
  try {
    // A file that cannot be read gives false instead of an exception.
    bytes = ReadWholeFile(path);
  } catch (const PlatformError&) {
    return false;
  }
  return DecodeJpegBytes(bytes, bitmap);
}

bool DecodeGif(const std::string& path, Bitmap& bitmap) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(ResolveGamePath(path).c_str(), &error);
  if (!gif) return false;
  struct Closer {
    GifFileType* gif;
    // Closes the GIF on every return after it was opened.
    ~Closer() { DGifCloseFile(gif, nullptr); }
  } closer{gif};
  if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) return false;
  const SavedImage& frame = gif->SavedImages[0];
  const GifImageDesc& d = frame.ImageDesc;
  // The frame's own colour map wins over the global one.
  const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
  int screen_w = gif->SWidth, screen_h = gif->SHeight;
  // A logical screen size of 0 falls back to the frame's size.
  if (screen_w <= 0 || screen_h <= 0) screen_w = d.Width, screen_h = d.Height;
  if (!map || !frame.RasterBits || !SaneSize(screen_w, screen_h) || !SaneSize(d.Width, d.Height))
    return false;
  int transparent = -1;
  GraphicsControlBlock gcb;
  // The transparent index comes from the first frame's control block; -1 means none.
  if (DGifSavedExtensionToGCB(gif, 0, &gcb) == GIF_OK) transparent = gcb.TransparentColor;
  Bitmap screen(screen_w, screen_h);
  for (int y = 0; y < d.Height; ++y) {
    const int sy = d.Top + y;
    if (sy < 0 || sy >= screen_h) continue;
    uint32_t* row = screen.ScanLine(sy);
    for (int x = 0; x < d.Width; ++x) {
      const int sx = d.Left + x;
      const int index = frame.RasterBits[static_cast<size_t>(y) * d.Width + x];
      // Pixels outside the screen, transparent pixels and indices beyond the map are skipped.
      if (sx < 0 || sx >= screen_w || index == transparent || index >= map->ColorCount) continue;
      const GifColorType& c = map->Colors[index];
      row[sx] = RgbPixel(c.Red, c.Green, c.Blue);
    }
  }
  bitmap = std::move(screen);
  return true;
}

bool DecodeBmp(const std::string& path, Bitmap& bitmap) {
  Bitmap loaded;
  if (!GameFileExists(path) || !loaded.LoadImageFile(path)) return false;
  if (!SaneSize(loaded.Width(), loaded.Height())) return false;
  bitmap = std::move(loaded);
  return true;
}

std::string EncodeJpeg(const Bitmap& bitmap, int quality) {
  if (bitmap.IsEmpty()) throw PlatformError("Cannot save an empty picture as JPEG");
  jpeg_compress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegErrorExit;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    // The output buffer is freed on the error path as well.
    std::free(buffer);
    throw PlatformError("JPEG error");
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = bitmap.Width();
  info.image_height = bitmap.Height();
  // The four components are read straight from the 32-bit scan lines.
  info.input_components = 4;
  info.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<uint32_t*>(bitmap.ScanLine(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  // The bytes are copied out before the compressor is destroyed and its buffer freed.
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

void SaveJpeg(const std::string& file_name, const Bitmap& bitmap) {
  std::string name = file_name;
  const size_t slash = name.find_last_of("/\\");
  const size_t dot = name.rfind('.');
  // Only a dot after the last slash counts: "shots/a.png" becomes "shots/a.jpg", while "dir.v/a"
  // becomes "dir.v/a.jpg".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
  WriteWholeFile(name + ".jpg", EncodeJpeg(bitmap, 90));
}

}  // namespace velora
