// Checks a screenshot of the demo scene two seconds in: the sky, the street, the pad and the walker
// must each cover a share of the picture that only a drawn object can give, and the HUD's cash panel
// in the top left must hold its text (white digits and the gold currency sign).
#include <cstdio>
#include <string>

#include "desktop/image.h"

namespace {

struct Kind {
  const char* name;
  bool (*match)(int r, int g, int b);
  double minShare;  // of the pixels of its region
  bool hudOnly = false;  // counted inside the cash panel only
  long count = 0;
};

// The cash panel: 240 x 64 at 20, 20 from the top left, on a 960 x 540 shot.
bool InHud(int x, int y, const desktop::Image& img) {
  float sx = img.width / 960.0f, sy = img.height / 540.0f;
  return x >= 20 * sx && x < 260 * sx && y >= 20 * sy && y < 84 * sy;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ladle_screenshot_check SHOT.png\n");
    return 2;
  }
  desktop::Image img;
  std::string error;
  if (!desktop::ReadPng(argv[1], img, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  Kind kinds[] = {
      {"sky", [](int r, int g, int b) { return b > 200 && b > r + 40 && b > g + 15; }, 0.20},
      {"street", [](int r, int g, int b) { return g > r + 30 && g > b + 30; }, 0.15},
      {"pad", [](int r, int g, int b) { return r > 170 && g > 150 && b < 100; }, 0.003},
      {"walker", [](int r, int g, int b) { return r > 120 && g < 70 && b < 70; }, 0.0015},
      {"panel", [](int r, int g, int b) { return r < 90 && g < 90 && b < 100; }, 0.5, true},
      {"digits", [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; }, 0.015, true},
      {"sign", [](int r, int g, int b) { return r > 200 && g > 160 && b < 120; }, 0.004, true},
  };
  long hudPixels = 0, total = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const uint8_t* p = img.Pixel(x, y);
      bool hud = InHud(x, y, img);
      ++total;
      if (hud) ++hudPixels;
      for (Kind& k : kinds)
        if ((!k.hudOnly || hud) && k.match(p[0], p[1], p[2])) ++k.count;
    }
  int failed = 0;
  for (const Kind& k : kinds) {
    double region = static_cast<double>(k.hudOnly ? hudPixels : total);
    double share = region > 0 ? k.count / region : 0;
    bool ok = share >= k.minShare;
    std::printf("%-7s %6.2f%% (needs %.2f%%) %s\n", k.name, share * 100, k.minShare * 100, ok ? "ok" : "MISSING");
    if (!ok) ++failed;
  }
  return failed == 0 ? 0 : 1;
}
