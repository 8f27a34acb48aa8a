// The 2D painter over a long session: texts that change every frame (a count-up cash, a timer) and
// world labels whose size follows the camera must not pile up textures and fonts without end.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "desktop/painter_2d.h"

namespace {

// An offscreen GL 3.3 context of its own, as the front end makes one.
struct Painter2DTest : ::testing::Test {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  desktop::Painter2D painter;

  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    window = SDL_CreateWindow("painter", 0, 0, 64, 36, SDL_WINDOW_OPENGL);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    context = SDL_GL_CreateContext(window);
    ASSERT_NE(context, nullptr) << SDL_GetError();
    std::string error;
    ASSERT_TRUE(painter.Init(error)) << error;
  }
  void TearDown() override {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

TEST_F(Painter2DTest, ChangingTextsAndSizesStayBoundedOverALongSession) {
  if (desktop::FindUiFont().empty()) GTEST_SKIP() << "no UI font installed";
  const engine::Color white{1, 1, 1, 1};
  engine::Vec2 cash{};
  for (int frame = 0; frame < 700; ++frame) {
    painter.Begin(64, 36);
    painter.DrawTextAt(std::to_string(frame), 0, 0, 18, white);   // a count-up
    painter.DrawTextAt("Label", 0, 0, 8 + frame % 60, white);  // a label the camera zooms on
    cash = painter.MeasureText("Cash", 18);
    painter.End();
  }
  EXPECT_LE(painter.cachedTexts(), 600u);
  EXPECT_LE(painter.openFonts(), 40u);
  EXPECT_GT(cash.x, 0) << "texts still draw after the caches were dropped";
  // A runaway size (a label a hundred times too big) is drawn capped, not a screen-sized glyph.
  EXPECT_LE(painter.MeasureText("A", 5000).y, 400);
}

}  // namespace
