#pragma once
// RGBA8 images, rows top to bottom, and their PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4

  const uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// False with `error` naming the file when it cannot be written or read.
bool WritePng(const std::string& path, const Image& image, std::string& error);
bool ReadPng(const std::string& path, Image& image, std::string& error);

// The current GL read framebuffer's colour (GL keeps rows bottom up; the image is top down).
Image ReadFramebuffer(int width, int height);

}  // namespace desktop
