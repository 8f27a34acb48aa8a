// The first street as a player sees it at three moments of a bot's play: the start, the end of the
// tutorial, and every first-street pad bought (the bot cannot earn that much in a test's time, so
// the chef is then walked onto each pad on offer with the price in hand, through the pads' own
// paying path). Each picture is kept under the build folder's screenshots/ for a person to look at,
// and checked: every bought building in view is drawn (its screen rectangle is not bare ground),
// and the stick is drawn only while a finger holds it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/bot.h"
#include "autoplay/live_view.h"
#include "desktop/frontend.h"
#include "street_app.h"
#include "desktop/image.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/host/scripted_host.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/characters/player.h"
#include "game/app/application.h"
#include "framework/ui/form_service.h"
#include "framework/ui/ui_form.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/progress/cost_type.h"
#include "game/progress/global.h"
#include "game/world/scene.h"
#include "kit/joystick/joystick.h"

namespace fs = std::filesystem;

namespace {

using street_test::kContent;
const fs::path kArtefacts = LADLE_ARTEFACT_DIR;
constexpr float kGround[3] = {0.78f, 0.74f, 0.64f};  // World_Ground's colour

// The bare ground, lit anywhere between the ambient light and full sun.
bool Ground(const uint8_t* p) {
  const float c[3] = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  const float k = (c[0] * kGround[0] + c[1] * kGround[1] + c[2] * kGround[2]) /
                  (kGround[0] * kGround[0] + kGround[1] * kGround[1] + kGround[2] * kGround[2]);
  if (k < 0.3f || k > 1.15f) return false;
  for (int i = 0; i < 3; ++i)
    if (std::abs(c[i] - k * kGround[i]) > 0.04f) return false;
  return true;
}

struct ScreenRect {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
  bool Empty() const { return x1 < x0 || y1 < y0; }
};

struct StreetShots : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("ladle_street_shots_" + std::to_string(::getpid()));
  std::unique_ptr<game::Application> app;
  autoplay::Bot bot;

  void SetUp() override {
    fs::create_directories(kArtefacts);
    app = street_test::MakeStreetApp(dir);
    ASSERT_TRUE(app->Boot()) << app->Error();
    ASSERT_TRUE(app->RunUntilGameStarts(1200));
    app->Engine().SetTimeScale(8);  // the bot's usual speed
  }
  void TearDown() override {
    app.reset();
    fs::remove_all(dir);
  }

  game::Game& Game() { return *app->CurrentGame(); }
  game::Scene* Street() { return dynamic_cast<game::Scene*>(Game().GetScene()); }

  // Frames without drawing, the bot playing when asked.
  void Play(int frames, bool botPlays) {
    for (int i = 0; i < frames; ++i) {
      if (botPlays)
        if (kit::Joystick* stick = autoplay::FindLiveStick())
          if (auto view = autoplay::ReadLiveView(Game())) bot.Frame(*view, Game().GameTime, *stick);
      app->Frame();
    }
  }
  void LetGo() {
    if (kit::Joystick* stick = autoplay::FindLiveStick()) stick->Release();
  }

  // A player closes the card a new building shows before looking at the street; the HUD, the stick
  // and the tutorial's guide stay.
  void CloseCards() {
    fw::FormService* ui = game::GameEntry::UI();
    if (!ui) return;
    for (int round = 0; round < 10; ++round) {  // one card may queue the next
      bool closed = false;
      for (fw::UIForm* form : ui->GetAllLoadedUIForms()) {
        const std::string& name = form->UIFormAssetName();
        bool stays = false;
        for (const char* kept : {"MainUI", "JoystickUI", "GuideUIForm"}) stays = stays || name.find(kept) != std::string::npos;
        if (!stays) closed = ui->CloseUIForm(form) || closed;
      }
      Play(30, false);
      if (!closed) return;
    }
  }

  // One frame drawn through the front end and kept as `name`.png among the build's artefacts.
  desktop::Image Shoot(const std::string& name) {
    CloseCards();
    desktop::FrontendConfig cfg;
    cfg.frames = 1;
    cfg.contentRoot = kContent;
    cfg.screenshotPath = (kArtefacts / (name + ".png")).string();
    cfg.quit = [] {};
    std::string error;
    EXPECT_EQ(desktop::RunFrontend(app->Engine(), cfg, error), desktop::RunResult::Ok) << error;
    desktop::Image img;
    EXPECT_TRUE(desktop::ReadPng(cfg.screenshotPath, img, error)) << error;
    return img;
  }

  // Where a building's drawn parts fall on screen (their centres, padded a little).
  ScreenRect RectOf(engine::GameObject& building, int width, int height) {
    ScreenRect r;
    engine::Camera* cam = engine::Camera::main();
    for (engine::MeshRenderer* m : building.GetComponentsInChildren<engine::MeshRenderer>(false)) {
      if (m->meshKind() == engine::PrimitiveMesh::Plane) continue;  // a mark on the ground
      engine::Vec3 s = cam->WorldToScreenPoint(m->transform().position());
      if (s.z <= 0) continue;
      int x = static_cast<int>(s.x), y = height - 1 - static_cast<int>(s.y);  // images run top down
      r.x0 = std::min(r.x0, x), r.x1 = std::max(r.x1, x), r.y0 = std::min(r.y0, y), r.y1 = std::max(r.y1, y);
    }
    r.x0 = std::max(r.x0 - 3, 0), r.y0 = std::max(r.y0 - 3, 0);
    r.x1 = std::min(r.x1 + 3, width - 1), r.y1 = std::min(r.y1 + 3, height - 1);
    return r;
  }

  // Every bought building whose drawn parts lie in the picture covers its rectangle with more than
  // bare ground. Returns how many were seen.
  int ExpectBoughtBuildingsDrawn(const desktop::Image& img, const std::string& moment) {
    int seen = 0;
    for (const auto& [id, building] : Street()->GetAllBuilding()) {
      if (!Street()->IsUnlockBuilding(id)) continue;
      engine::GameObject* obj = Street()->GetBuildingObject(id);
      if (!obj || !obj->activeInHierarchy()) continue;
      ScreenRect r = RectOf(*obj, img.width, img.height);
      if (r.Empty() || (r.x1 - r.x0) * (r.y1 - r.y0) < 16) continue;  // out of view
      long ground = 0, all = 0;
      for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x, ++all) ground += Ground(img.Pixel(x, y));
      ++seen;
      EXPECT_LT(ground, all * 7 / 10) << moment << ": building " << id << " (" << obj->name()
                                      << ") looks like bare ground in its rectangle";
    }
    return seen;
  }

  bool StickDrawn() {
    kit::Joystick* stick = autoplay::FindLiveStick();
    return stick && stick->visual && stick->visual->gameObject().activeInHierarchy();
  }
};

TEST_F(StreetShots, StartTutorialsEndAndEveryPadBought) {
  // The start: the street as it opens, nothing holding the stick.
  Play(90, false);
  desktop::Image start = Shoot("street_start");
  EXPECT_FALSE(StickDrawn());
  ExpectBoughtBuildingsDrawn(start, "start");

  // A finger on the street draws the stick where it went down, and only then. The press is in the
  // stick's dead centre, so the chef stands still and the two pictures differ by the stick alone.
  engine::Input& in = engine::Input::Of(app->Engine());
  const engine::Vec2 finger{300, 150};  // bottom-up pixels, over bare ground left of the chef
  in.PointerDown(finger);
  Play(2, false);
  ASSERT_TRUE(StickDrawn());
  desktop::Image held = Shoot("street_stick_held");
  in.PointerUp(finger);
  Play(2, false);
  EXPECT_FALSE(StickDrawn());
  desktop::Image released = Shoot("street_stick_released");
  auto changedNear = [&](const desktop::Image& a, const desktop::Image& b) {
    long n = 0;
    const int cx = static_cast<int>(finger.x), cy = a.height - 1 - static_cast<int>(finger.y);
    for (int y = std::max(cy - 60, 0); y < std::min(cy + 60, a.height); ++y)
      for (int x = std::max(cx - 60, 0); x < std::min(cx + 60, a.width); ++x) {
        const uint8_t *p = a.Pixel(x, y), *q = b.Pixel(x, y);
        if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 40) ++n;
      }
    return n;
  };
  EXPECT_GT(changedNear(held, released), 400) << "the held stick shows where the finger is";
  EXPECT_LT(changedNear(start, released), 100) << "released, nothing of it is left on screen";

  // The bot plays through the tutorial.
  for (int i = 0; i < 60 && game::Global::Instance().IsInGuideStape(); ++i) Play(60, true);
  ASSERT_FALSE(game::Global::Instance().IsInGuideStape()) << "the bot finished the tutorial";
  Play(240, true);
  desktop::Image tutorial = Shoot("street_tutorial_done");
  EXPECT_FALSE(StickDrawn()) << "the bot's held direction draws no stick";
  EXPECT_GT(ExpectBoughtBuildingsDrawn(tutorial, "after the tutorial"), 0);

  // Every first-street pad, bought where it stands with the price in hand, by a player who has read
  // the fishing tips (their panel would cover the middle of the street).
  LetGo();
  game::Global::Instance().SetFishTipsCount(0);
  game::Player* chef = Street()->GetPlayer();
  ASSERT_NE(chef, nullptr);
  int bought = 0;
  for (int round = 0; round < 40; ++round) {
    auto view = autoplay::ReadLiveView(Game());
    ASSERT_TRUE(view);
    auto pad = std::find_if(view->pads.begin(), view->pads.end(), [](const autoplay::Pad& p) { return p.price > 0; });
    if (pad == view->pads.end()) break;
    game::Global::Instance().AddCash(pad->price, game::CostType::CT_CASHIER);
    const int id = pad->id;
    chef->GetRoot()->SetPosition(pad->at);
    for (int i = 0; i < 900; ++i) {
      Play(1, false);
      auto now = autoplay::ReadLiveView(Game());
      if (now && std::none_of(now->pads.begin(), now->pads.end(), [&](const autoplay::Pad& p) { return p.id == id; })) {
        ++bought;
        break;
      }
    }
    chef->GetRoot()->SetPosition({0, 0, 2});  // off the pads while the next one appears
    Play(30, false);
  }
  EXPECT_GE(bought, 15) << "the first street's pads";
  chef->GetRoot()->SetPosition({0, 0, 2});  // the middle of the street
  Play(240, false);
  if (engine::GameObject* tips = engine::GameObject::Find("FishTips")) tips->SetActive(false);  // read and put away
  desktop::Image all = Shoot("street_all_pads");
  EXPECT_FALSE(StickDrawn());
  EXPECT_GE(ExpectBoughtBuildingsDrawn(all, "every pad bought"), 5) << "most of the street is in view";
}

}  // namespace
