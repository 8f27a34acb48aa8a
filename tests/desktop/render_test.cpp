/*
 * Draws small scenes through the whole front end and judges them by single pixels of the
 * screenshot. The fixture supplies an engine and a camera, each test adds its objects, and
 * RenderOnce runs one frame, reads the picture back and deletes it. Colours are tested by loose
 * thresholds, because lighting and blending shift the exact values. The last test covers the
 * failing path, where no picture can be written.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "desktop/desktop_host.h"
#include "desktop/frontend.h"
#include "desktop/image.h"
#include "desktop/video_overlay.h"
#include "engine/host/scripted_host.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/transform.h"

using namespace engine;

namespace {

// Renders one offscreen frame of `eng` through the whole front end and reads it back.
desktop::Image RenderOnce(Engine& eng, const std::string& name, desktop::DesktopHost* host = nullptr) {
  // The test's name goes into the file name, so pictures of different tests do not overwrite each
  // other.
  auto path = std::filesystem::temp_directory_path() / ("ladle_render_test_" + name + ".png");
  desktop::FrontendConfig cfg;
  cfg.width = 320;
  cfg.height = 180;
  cfg.frames = 1;
  cfg.screenshotPath = path.string();
  cfg.host = host;
  std::string error;
  // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
  // returns an image.
  EXPECT_EQ(desktop::RunFrontend(eng, cfg, error), desktop::RunResult::Ok) << error;
  desktop::Image img;
  EXPECT_TRUE(desktop::ReadPng(path.string(), img, error)) << error;
  std::filesystem::remove(path);
  return img;
}

struct RenderTest : ::testing::Test {
  void SetUp() override {
    GameObject* cam = GameObject::Create("Cam");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
  }
  // Hands back the renderer so a test can disable it or reach its transform for scaling.
  MeshRenderer* Box(Vec3 pos, Color c) {
    GameObject* g = GameObject::Create("Box");
    g->transform().SetPosition(pos);
    auto* r = g->AddComponent<MeshRenderer>();
    r->SetColor("_MainColor", c);
    return r;
  }
  // Built before SetUp runs, so the engine exists by the time the first object is created.
  Engine eng;
};

// Full red need not come out as 255: a shaded (180, 30, 30) still passes, while a pale or grey
// pixel fails on green and blue.
bool Reddish(const uint8_t* p) { return p[0] > 120 && p[1] < 60 && p[2] < 60; }
bool Bluish(const uint8_t* p) { return p[2] > 150 && p[2] > p[0]; }

TEST_F(RenderTest, DrawsLiveRenderersInTheirColourOverTheSky) {
  Box({0, 0, 4}, {1, 0, 0, 1});
  Box({-3, 0, 4}, {1, 0, 0, 1})->SetEnabled(false);
  desktop::Image img = RenderOnce(eng, "boxes");
  ASSERT_EQ(img.width, 320);
  ASSERT_EQ(img.height, 180);
  EXPECT_TRUE(Reddish(img.Pixel(160, 90))) << "the box in front of the camera";
  EXPECT_TRUE(Bluish(img.Pixel(5, 5))) << "sky in the corner";
  // Where the disabled box would be (about a third of the way in from the left).
  EXPECT_TRUE(Bluish(img.Pixel(60, 90)));
  EXPECT_EQ(eng.screenWidth, 320) << "the engine's screen follows the drawable";
}

TEST_F(RenderTest, NearerObjectsHideFartherOnesAndParticlesShowOnTop) {
  // The red box's front face is at z 6 and reaches 2 up, a slope of 0.33; the green one's is at
  // 2.8 and reaches 0.2, a slope of 0.07. The pixel 25 rows above the centre is meant to fall
  // between the two edges.
  Box({0, 0, 8}, {1, 0, 0, 1})->transform().SetLocalScale({4, 4, 4});
  Box({0, 0, 3}, {0, 1, 0, 1})->transform().SetLocalScale({0.4f, 0.4f, 0.4f});
  auto* ps = GameObject::Create("Puff")->AddComponent<ParticleSystem>();
  // Automatic play is off and the list is set by hand, so exactly one particle sits at a known
  // place.
  ps->playOnAwake = false;
  ps->SetParticles(std::vector<Particle>{{{0.5f, 0, 2}, {}, 5, 5}});
  desktop::Image img = RenderOnce(eng, "depth");
  const uint8_t* centre = img.Pixel(160, 90);
  EXPECT_GT(centre[1], 120) << "the near green box covers the red one";
  EXPECT_LT(centre[0], 80);
  EXPECT_TRUE(Reddish(img.Pixel(160, 90 - 25))) << "the red box shows around it";
  // The particle at x 0.5, z 2: a bright, nearly white quad right of centre.
  Vec3 sp = Camera::main()->WorldToScreenPoint({0.5f, 0, 2});
  // Screen y counts up from the bottom and image rows down from the top, so in a 180 row picture y
  // 90 is row 89.
  const uint8_t* puff = img.Pixel(static_cast<int>(sp.x), img.height - 1 - static_cast<int>(sp.y));
  EXPECT_GT(puff[0], 200);
  EXPECT_GT(puff[1], 200);
}

}  // namespace

namespace {

TEST_F(RenderTest, AnOpenRewardedVideoShowsItsButtonsOverTheGame) {
  desktop::DesktopHost host(eng.hostInbox(), std::make_unique<ScriptedHost>(eng.hostInbox()));
  // The ad is requested before the frame is drawn, so the overlay is already open when the
  // screenshot is taken.
  host.Call("callJava", {"ShowRewardVideoAd", "1"});
  desktop::Image img = RenderOnce(eng, "video", &host);
  desktop::VideoOverlayLayout l = desktop::LayoutVideoOverlay(img.width, img.height);
  // Samples three pixels in from the button's left edge, halfway down, to read its fill rather
  // than its middle.
  auto at = [&](const desktop::Rect& r) {
    return img.Pixel(static_cast<int>(r.x + 3), static_cast<int>(r.y + r.h / 2));
  };
  const uint8_t* watch = at(l.watch);
  const uint8_t* fail = at(l.fail);
  EXPECT_GT(watch[1], watch[0] + 40) << "green Watch";
  EXPECT_GT(fail[0], fail[1] + 40) << "red Fail";
  const uint8_t* dimmed = img.Pixel(2, 2);
  EXPECT_LT(dimmed[2], 150) << "the sky is dimmed behind the panel";
}

}  // namespace

namespace {

TEST(RenderFailureTest, AScreenshotThatCannotBeWrittenFailsTheRunNamingTheFile) {
  Engine eng;
  desktop::FrontendConfig cfg;
  cfg.width = 32;
  cfg.height = 18;
  cfg.frames = 1;
  // The folder does not exist, so the frame can be drawn but its picture cannot be saved.
  cfg.screenshotPath = "/nonexistent-ladle-folder/shot.png";
  std::string error;
  EXPECT_EQ(desktop::RunFrontend(eng, cfg, error), desktop::RunResult::Failed);
  EXPECT_NE(error.find("/nonexistent-ladle-folder/shot.png"), std::string::npos) << error;
}

}  // namespace
