// Checks a screenshot of the first street a few seconds in, as `ladle --frames N --screenshot`
// writes it: the picture is the default window's size, the camera looks down on the street rather
// than at the sky, and the shot is made of the world's own materials, lit: the street's own ground
// material covers the largest share and several others show (the buildings and things on it). A
// blank, unlit or sky-only picture fails, and so does one where some other surface (a pad, a mark)
// is drawn far larger than it is.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "desktop/image.h"

namespace {

struct Swatch {
  std::string name;
  float r, g, b;
  long count = 0;
};

// The opaque main colours of the content's material files.
std::vector<Swatch> ReadSwatches(const std::filesystem::path& folder) {
  std::vector<Swatch> out;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("colors") || !j["colors"].contains("_MainColor")) continue;
    const auto& c = j["colors"]["_MainColor"];
    if (!c.is_array() || c.size() < 3 || (c.size() > 3 && c[3].get<float>() < 0.99f)) continue;
    out.push_back({entry.path().stem().string(), c[0].get<float>(), c[1].get<float>(), c[2].get<float>()});
  }
  return out;
}

// The pixel is the swatch under some light between the renderer's ambient and full sun.
bool Lit(const Swatch& s, const uint8_t* p) {
  const float pr = p[0] / 255.0f, pg = p[1] / 255.0f, pb = p[2] / 255.0f;
  const float cc = s.r * s.r + s.g * s.g + s.b * s.b;
  if (cc < 1e-4f) return pr + pg + pb < 0.1f;
  const float k = (pr * s.r + pg * s.g + pb * s.b) / cc;
  if (k < 0.4f || k > 1.15f) return false;
  return std::fabs(pr - k * s.r) < 0.05f && std::fabs(pg - k * s.g) < 0.05f && std::fabs(pb - k * s.b) < 0.05f;
}

bool Sky(const uint8_t* p) { return std::abs(p[0] - 140) < 12 && std::abs(p[1] - 191) < 12 && std::abs(p[2] - 235) < 12; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: ladle_screenshot_check SHOT.png MATERIAL_FOLDER GROUND_MATERIAL\n");
    return 2;
  }
  desktop::Image img;
  std::string error;
  if (!desktop::ReadPng(argv[1], img, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::vector<Swatch> swatches = ReadSwatches(argv[2]);
  if (swatches.size() < 3) {
    std::fprintf(stderr, "only %zu opaque materials under %s\n", swatches.size(), argv[2]);
    return 1;
  }
  long sky = 0;
  const long total = static_cast<long>(img.width) * img.height;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const uint8_t* p = img.Pixel(x, y);
      if (Sky(p)) ++sky;
      for (Swatch& s : swatches)
        if (Lit(s, p)) {
          ++s.count;
          break;
        }
    }
  int failed = 0;
  auto check = [&](bool ok, const char* what) {
    std::printf("%-44s %s\n", what, ok ? "ok" : "MISSING");
    if (!ok) ++failed;
  };
  check(img.width == 960 && img.height == 540, "the default window's size (960 x 540)");
  std::printf("sky %.1f%%\n", 100.0 * sky / total);
  check(sky * 2 < total, "looking down on the street, not at the sky");
  const std::string ground = argv[3];
  double largest = 0;
  std::string widest;
  int shown = 0;
  for (const Swatch& s : swatches) {
    double share = static_cast<double>(s.count) / total;
    std::printf("  %-16s %6.2f%%\n", s.name.c_str(), share * 100);
    if (share > largest) largest = share, widest = s.name;
    if (share >= 0.002) ++shown;
  }
  std::printf("widest surface: %s\n", widest.c_str());
  check(largest >= 0.15, "one lit surface covers the street (15%)");
  check(widest == ground, "that surface is the street's ground material");
  check(shown >= 3, "at least three lit materials show (0.2% each)");
  return failed == 0 ? 0 : 1;
}
