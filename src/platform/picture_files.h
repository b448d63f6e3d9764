#pragma once
// Decoders and the encoder for the picture files games use.
#include <string>

#include "platform/bitmap.h"

namespace velora {

// Each throws PlatformError when the file is missing or cannot be decoded.
//
// Sizes `bitmap` to the PNG and composes the PNG over its pixels: alpha
// blends over what is there (white for a new bitmap). Its errors say
// "Error Opening File <path>!" or "Error Reading File!".
void DecodePng(const std::string& path, Bitmap& bitmap);
// These leave `bitmap` unchanged when they throw.
void DecodeJpeg(const std::string& path, Bitmap& bitmap);
void DecodeGif(const std::string& path, Bitmap& bitmap);  // first frame on its logical screen
void DecodeBmp(const std::string& path, Bitmap& bitmap);

// Writes `bitmap` at quality 90 under `file_name` with its extension made
// ".jpg". Throws PlatformError when the file cannot be written.
void SaveJpeg(const std::string& file_name, const Bitmap& bitmap);
// The JPEG bytes at a quality, for SaveJpeg and for tests.
std::string EncodeJpeg(const Bitmap& bitmap, int quality);

}  // namespace velora
