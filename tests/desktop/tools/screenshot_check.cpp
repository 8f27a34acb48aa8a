// Checks a screenshot of the demo scene two seconds in: the sky, the street, the pad and the walker
// must each cover a share of the picture that only a drawn object can give.
#include <cstdio>
#include <string>

#include "desktop/image.h"

namespace {

struct Kind {
  const char* name;
  bool (*match)(int r, int g, int b);
  double minShare;  // of all pixels
  long count = 0;
};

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
  };
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const uint8_t* p = img.Pixel(x, y);
      for (Kind& k : kinds)
        if (k.match(p[0], p[1], p[2])) ++k.count;
    }
  const double total = static_cast<double>(img.width) * img.height;
  int failed = 0;
  for (const Kind& k : kinds) {
    double share = total > 0 ? k.count / total : 0;
    bool ok = share >= k.minShare;
    std::printf("%-7s %6.2f%% (needs %.2f%%) %s\n", k.name, share * 100, k.minShare * 100, ok ? "ok" : "MISSING");
    if (!ok) ++failed;
  }
  return failed == 0 ? 0 : 1;
}
