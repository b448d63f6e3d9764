/*
 * Writes small files that tests feed to the player: raw bytes, PNG, GIF, BMP and WAV images and
 * sounds, and a whole fixture game folder, and reads files back. TempDir gives each test a folder
 * that is removed with its contents; WriteBytes is the single path to disk for the hand-built
 * formats, so every one of them first removes the old file. The image writers take pixels in the
 * caller's order and lay them out as each format stores them. ListenOnLoopback gives tests a
 * socket on a port the system chose, and SetLocalDate backdates a file.
 */
#include "support/fixtures.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gif_lib.h>
#include <netinet/in.h>
#include <png.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace velora::testing {

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path().string()) {}

// mkdtemp replaces the trailing XXXXXX of the buffer in place, so `pattern` holds the new folder's
// name afterwards; the added "/" lets names be appended directly with operator/.
TempDir::TempDir(const std::string& parent) {
  std::string pattern = (std::filesystem::path(parent) / "velora-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
}

// The error_code form of remove_all keeps a failed removal from throwing out of a destructor.
TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

// The zeroed address leaves the port at 0, so bind lets the system pick a free one; getsockname
// then reads the chosen port back, in network byte order, hence ntohs.
int ListenOnLoopback(int backlog, int* port) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  bind(listener, reinterpret_cast<sockaddr*>(&address), size);
  listen(listener, backlog);
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
  *port = ntohs(address.sin_port);
  return listener;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // A new file, not a truncated one: truncating a written file makes the
  // file system flush it, which made tests that rewrite a script per run slow.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Binary mode keeps CR LF pairs as written, which ConfigLines and the script tests rely on.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// tm_mon counts from 0 and tm_year from 1900, so month 1 becomes 0; tm_isdst -1 lets mktime decide
// daylight saving, and noon keeps a one-hour shift from moving the file to another day.
void SetLocalDate(const std::string& path, int day, int month, int year) {
  std::tm local{};
  local.tm_mday = day;
  local.tm_mon = month - 1;
  local.tm_year = year - 1900;
  local.tm_hour = 12;
  local.tm_isdst = -1;
  const std::time_t when = std::mktime(&local);
  // The first entry sets the last access and the second the last modification, both to the same
  // moment.
  const struct timespec times[2] = {{when, 0}, {when, 0}};
  if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
    throw std::runtime_error("cannot set the date of " + path);
}

void WritePng(const std::string& path, const PngSpec& spec) {
  FILE* f = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, spec.width, spec.height, spec.bit_depth, spec.color_type,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  // Only whole triples become palette entries, so a trailing one or two bytes are ignored.
  for (size_t i = 0; i + 2 < spec.palette.size(); i += 3)
    palette.push_back({spec.palette[i], spec.palette[i + 1], spec.palette[i + 2]});
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!spec.trns.empty())
    png_set_tRNS(png, info, spec.trns.data(), static_cast<int>(spec.trns.size()), nullptr);
  png_write_info(png, info);
  // The row length comes from the sample count: a 2 x 2 RGBA picture at 8 bits has 16 samples, so
  // 8 bytes a row.
  const size_t row_bytes = spec.samples.size() / spec.height;
  for (int y = 0; y < spec.height; ++y)
    png_write_row(png, const_cast<png_bytep>(spec.samples.data() + y * row_bytes));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

void WriteGif(const std::string& path, int screen_w, int screen_h, int left, int top, int w, int h,
              const std::vector<uint8_t>& indexes, const std::vector<uint8_t>& rgb_palette,
              bool interlaced, int transparent) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  const int colors = static_cast<int>(rgb_palette.size() / 3);
  // GIF colour tables hold a power of two of at least 2 entries: 5 colours give 8, and the 3
  // unused entries stay zero.
  int size = 2;
  while (size < colors) size *= 2;
  std::vector<GifColorType> entries(size);
  for (int i = 0; i < colors; ++i)
    entries[i] = {rgb_palette[3 * i], rgb_palette[3 * i + 1], rgb_palette[3 * i + 2]};
  ColorMapObject* map = GifMakeMapObject(size, entries.data());
  EGifPutScreenDesc(gif, screen_w, screen_h, 8, 0, map);
  // The graphics control extension must come before the image descriptor it applies to.
  if (transparent >= 0) {
    GraphicsControlBlock gcb{};
    gcb.TransparentColor = transparent;
    GifByteType block[4];
    EGifGCBToExtension(&gcb, block);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block);
  }
  EGifPutImageDesc(gif, left, top, w, h, interlaced, nullptr);
  std::vector<int> order;
  if (interlaced) {
    // The format's four interlace passes: every 8th row from 0, every 8th from 4, every 4th from
    // 2, every 2nd from 1; for h = 5 the rows go 0, 4, 2, 1, 3.
    const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int y = start[pass]; y < h; y += step[pass]) order.push_back(y);
  } else {
    for (int y = 0; y < h; ++y) order.push_back(y);
  }
  std::vector<GifPixelType> row(w);
  for (int y : order) {
    // Each row is taken from `indexes` in top-down order, whichever order it is written in.
    for (int x = 0; x < w; ++x) row[x] = indexes[y * w + x];
    EGifPutLine(gif, row.data(), w);
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
}

void WriteBmp(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 3 gives 9 bytes, rounded to 12.
  const int row_bytes = (width * 3 + 3) & ~3;
  // The 54 bytes are the 14-byte file header and the 40-byte info header, so pixel data starts at
  // offset 54.
  const uint32_t data_size = row_bytes * height, file_size = 54 + data_size;
  std::string b(54, '\0');
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B', b[1] = 'M';
  put32(2, file_size);
  put32(10, 54);
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  // Planes and bits per pixel are 16-bit fields; their high bytes are already zero.
  b[26] = 1, b[28] = 24;
  put32(34, data_size);
  for (int y = height - 1; y >= 0; --y) {  // bottom row first
    std::string row(row_bytes, '\0');
    for (int x = 0; x < width; ++x) {
      const uint32_t p = pixels[y * width + x];
      // Pixels are stored blue, green, red: the low byte of 0xRRGGBB, blue, goes first.
      row[3 * x] = static_cast<char>(p & 0xFF);
      row[3 * x + 1] = static_cast<char>((p >> 8) & 0xFF);
      row[3 * x + 2] = static_cast<char>((p >> 16) & 0xFF);
    }
    b += row;
  }
  WriteBytes(path, b);
}

void WriteFixtureGame(const std::string& folder,
                      const std::vector<std::pair<int, std::string>>& config_lines) {
  // Vector index is the configuration line number from 0; lines without a default stay empty.
  std::vector<std::string> ini(100);
  const std::pair<int, const char*> defaults[] = {
      {5, "20"},      {6, "start"},   {7, "start"},        {8, "start"},   {10, "sala"},
      {11, "400"},    {12, "300"},    {13, "abre.bmp"},    {15, "Arial"},  {16, "10"},
      {18, "000080"}, {19, "FFFFFF"}, {20, "FFFF00"},      {21, "FF8000"}, {22, "10"},
      {23, "10"},     {24, "200"},    {25, "200"},         {26, "1"},      {27, "0"},
      {28, "155"},    {29, "200"},    {30, "40"},          {32, "Arial"},  {33, "10"},
      {34, "FFFFFF"}, {35, "*"},      {36, "10"},          {37, "260"},    {38, "200"},
      {39, "24"},     {40, "000000"}, {41, "Courier New"}, {42, "10"},     {43, "FFFFFF"},
      {44, "*"},      {45, "230"},    {46, "10"},          {47, "160"},    {48, "200"},
      {49, "200"},    {50, "200"},    {51, "200"},         {52, "200"},    {53, "*"},
      {58, "200"},    {59, "150"},    {64, "300"},         {65, "260"},    {66, "bot1.bmp"},
      {69, "Arial"},  {70, "9"},      {71, "FFFFFF"},      {72, "Sair"},   {95, "guardado"},
  };
  for (const auto& [line, value] : defaults) ini[line] = value;
  for (const auto& [line, value] : config_lines) {
    if (line >= static_cast<int>(ini.size())) ini.resize(line + 1);
    ini[line] = value;
  }
  auto lines = [](const std::vector<std::string>& v) {
    std::string text;
    // Every line, the last included, ends in CR LF.
    for (const auto& l : v) text += l + "\r\n";
    return text;
  };
  WriteBytes(folder + "Teste.ini", lines(ini));
  // The register file holds 21 empty lines.
  WriteBytes(folder + "Teste.rgs", lines(std::vector<std::string>(21, "")));
  WriteBytes(folder + "Teste.obz", "");
  WriteBytes(folder + "Teste.obx", "");
  WriteBytes(folder + "start.scp", "msg= ola\r\n");
  WriteBmp(folder + "abre.bmp", 4, 4, std::vector<uint32_t>(16, 0x336699));
  WriteBmp(folder + "U-bot1.bmp", 8, 8, std::vector<uint32_t>(64, 0xC0C0C0));
  WriteBmp(folder + "D-bot1.bmp", 8, 8, std::vector<uint32_t>(64, 0x808080));
}

// Splits only on CR LF: a lone CR or LF stays inside its line. "a\r\nb" gives {"a", "b"} and
// "a\r\n" gives {"a"}, so a file from WriteFixtureGame reads back as exactly its lines; an empty
// file gives none.
std::vector<std::string> ConfigLines(const std::string& ini_path) {
  std::vector<std::string> lines;
  std::string text = ReadBytes(ini_path), line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      lines.push_back(line);
      line.clear();
      ++i;
    } else {
      line += text[i];
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

namespace {
// Least significant byte first: 0x1234 over 2 bytes gives 0x34 then 0x12.
void PutLittle(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}
}  // namespace

void WriteWave(const std::string& path, int samples) {
  std::string data;
  for (int i = 0; i < samples; ++i)
    PutLittle(data, (i / 25) % 2 ? 8000 : static_cast<uint16_t>(-8000), 2);
  std::string wave = "RIFF";
  // The RIFF size counts everything after its own field: the 36 header bytes that follow and the
  // data, which is 2 bytes a sample.
  PutLittle(wave, 36 + static_cast<uint32_t>(data.size()), 4);
  wave += "WAVEfmt ";
  PutLittle(wave, 16, 4);
  PutLittle(wave, 1, 2);  // PCM
  PutLittle(wave, 1, 2);  // mono
  PutLittle(wave, 22050, 4);
  // Byte rate is rate times 2 bytes a frame for mono 16-bit, matching the block align of 2 below.
  PutLittle(wave, 22050 * 2, 4);
  PutLittle(wave, 2, 2);
  PutLittle(wave, 16, 2);
  wave += "data";
  PutLittle(wave, static_cast<uint32_t>(data.size()), 4);
  WriteBytes(path, wave + data);
}

}  // namespace velora::testing
