// The first street through the real start-up chain, drawn by the front end offscreen. What is on
// screen is proven drawn by switching it off for one frame and seeing its own pixels change; the
// window's minimise and close reach the game, which stores a register's counter each time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "desktop/frontend.h"
#include "street_app.h"
#include "desktop/image.h"
#include "desktop/input_mapper.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/host/scripted_host.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/data_dir.h"
#include "engine/store/settings_store.h"
#include "engine/ui/graphic.h"
#include "framework/setting/setting_component.h"
#include "game/buildings/cash_register.h"
#include "game/characters/player.h"
#include "game/app/application.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/game_hooks.h"
#include "game/world/scene.h"

namespace fs = std::filesystem;

namespace {

using street_test::kContent;

struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  // From a point to the nearest pixel of the box (0 inside it).
  int Distance(int x, int y) const {
    int dx = std::max({x0 - x, 0, x - x1}), dy = std::max({y0 - y, 0, y - y1});
    return std::max(dx, dy);
  }
};

// Pixels that differ clearly between two shots of the same size, and where they lie.
long ChangedPixels(const desktop::Image& a, const desktop::Image& b, Box* where = nullptr) {
  long n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const uint8_t* p = a.Pixel(x, y);
      const uint8_t* q = b.Pixel(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) < 40) continue;
      ++n;
      if (where) {
        where->x0 = std::min(where->x0, x), where->y0 = std::min(where->y0, y);
        where->x1 = std::max(where->x1, x), where->y1 = std::max(where->y1, y);
      }
    }
  return n;
}

// Every live component of that type, in every loaded scene.
template <class T>
std::vector<T*> Everything(engine::Engine& eng) {
  std::vector<T*> out;
  eng.ForEachRootInOrder([&](engine::GameObject& root) {
    for (T* c : root.GetComponentsInChildren<T>(false)) out.push_back(c);
    return true;
  });
  return out;
}

struct StreetRun : ::testing::Test {
  fs::path dir;
  std::unique_ptr<game::Application> app;

  void SetUp() override {
    dir = fs::temp_directory_path() / ("ladle_street_run_" + std::to_string(::getpid()));
    app = street_test::MakeStreetApp(dir);
    ASSERT_TRUE(app->Boot()) << app->Error();
  }
  void TearDown() override {
    app.reset();
    fs::remove_all(dir);
  }

  // Plays `frames` frames through the front end. Without `quitting` the end of the run leaves the
  // game running, so the next run carries on where this one stopped.
  desktop::Image Play(int frames, bool shot, bool quitting = false, std::function<void(int)> onFrame = nullptr) {
    desktop::FrontendConfig cfg;
    cfg.frames = frames;
    cfg.contentRoot = kContent;
    cfg.screenshotPath = shot ? (dir / "shot.png").string() : std::string();
    cfg.quit = quitting ? std::function<void()>([this] { app->Quit(); }) : std::function<void()>([] {});
    int frame = 0;
    int hook = app->Engine().AddRenderHook([&](double, double) {
      if (onFrame) onFrame(frame);
      ++frame;
    });
    std::string error;
    EXPECT_EQ(desktop::RunFrontend(app->Engine(), cfg, error), desktop::RunResult::Ok) << error;
    app->Engine().RemoveHook(hook);
    desktop::Image img;
    if (shot) {
      EXPECT_TRUE(desktop::ReadPng(cfg.screenshotPath, img, error)) << error;
    }
    return img;
  }
  game::Scene* Street() {
    game::Game* g = app->CurrentGame();
    return g ? dynamic_cast<game::Scene*>(g->GetScene()) : nullptr;
  }
  engine::SettingsStore* Store() {
    fw::SettingComponent* s = game::GameEntry::Setting();
    return s ? s->Store() : nullptr;
  }
  // The renderers of the street (the scene asset's objects) without or with only those under `only`.
  std::vector<engine::MeshRenderer*> Renderers(engine::Transform* only, engine::Transform* except) {
    std::vector<engine::MeshRenderer*> out;
    for (engine::MeshRenderer* r : Everything<engine::MeshRenderer>(app->Engine())) {
      if (!r->enabled() || !r->gameObject().activeInHierarchy()) continue;
      bool under = only ? r->transform().IsChildOf(*only) : !(except && r->transform().IsChildOf(*except));
      if (under) out.push_back(r);
    }
    return out;
  }
  // A shot with these renderers (or graphics) switched off for one frame, then on again.
  template <class T>
  desktop::Image Without(const std::vector<T*>& parts) {
    for (T* p : parts) p->SetEnabled(false);
    desktop::Image img = Play(1, true);
    for (T* p : parts) p->SetEnabled(true);
    return img;
  }
};

TEST_F(StreetRun, TheStreetTheChefAndTheCashAreDrawn) {
  ASSERT_TRUE(app->RunUntilGameStarts(600));
  Play(180, false);  // three seconds of play: the street has loaded and the camera has settled
  game::Scene* street = Street();
  ASSERT_NE(street, nullptr);
  ASSERT_TRUE(street->IsCompelted()) << "the street's asset has loaded";
  ASSERT_NE(street->GetPlayer(), nullptr);
  engine::Transform* chef = street->GetPlayer()->GetRoot();
  ASSERT_NE(chef, nullptr);

  desktop::Image shot = Play(1, true);
  ASSERT_EQ(shot.width, 960);
  ASSERT_EQ(shot.height, 540);

  // The street: with its renderers off, most of the picture changes.
  std::vector<engine::MeshRenderer*> streetParts = Renderers(nullptr, chef);
  ASSERT_FALSE(streetParts.empty());
  EXPECT_GT(ChangedPixels(shot, Without(streetParts)), shot.width * shot.height / 3);

  // The ground under it all: the street's own "Ground" drawn in its material, most of the picture.
  std::vector<engine::MeshRenderer*> ground;
  for (engine::MeshRenderer* r : streetParts)
    if (r->gameObject().name() == "Ground" && r->material == "World_Ground") ground.push_back(r);
  ASSERT_EQ(ground.size(), 1u) << "the street has one ground";
  EXPECT_GT(ChangedPixels(shot, Without(ground)), shot.width * shot.height / 4) << "the ground covers the street";

  // The chef: its own pixels, around where the camera sees it.
  std::vector<engine::MeshRenderer*> chefParts = Renderers(chef, nullptr);
  ASSERT_FALSE(chefParts.empty()) << "the chef has a model";
  Box where;
  EXPECT_GT(ChangedPixels(shot, Without(chefParts), &where), 200);
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  engine::Vec3 sp = cam->WorldToScreenPoint(chef->position() + engine::Vec3{0, 1, 0});
  const int cx = static_cast<int>(sp.x), cy = shot.height - 1 - static_cast<int>(sp.y);
  // Parts of the chef may match what lies behind them; what changed must still be at the chef.
  EXPECT_LT(where.Distance(cx, cy), 60) << "changed " << where.x0 << "," << where.y0 << ".." << where.x1 << ","
                                        << where.y1 << "; the chef is at " << cx << "," << cy;
  EXPECT_LT(where.x1 - where.x0, shot.width / 4) << "only the chef changed";

  // The HUD's cash, when the main form is shipped: its text has pixels of its own.
  if (fs::exists(kContent + "/Assets/GameAssets/UI/UIForms/MainUI.json")) {
    std::vector<engine::Text*> cash;
    for (engine::Text* t : Everything<engine::Text>(app->Engine()))
      if (t->gameObject().name() == "Cash" && t->gameObject().activeInHierarchy() && !t->text.empty()) cash.push_back(t);
    ASSERT_FALSE(cash.empty()) << "the main form shows the cash";
    EXPECT_GT(ChangedPixels(shot, Without(cash)), 20);
  }
}

// The keyboard plays the street: a held arrow key walks the chef that way across the screen through
// the on-screen stick, and letting go stops it.
TEST_F(StreetRun, ArrowKeysWalkTheChefAndLettingGoStopsIt) {
  ASSERT_TRUE(app->RunUntilGameStarts(600));
  Play(120, false);
  game::Scene* street = Street();
  ASSERT_NE(street, nullptr);
  ASSERT_NE(street->GetPlayer(), nullptr);
  engine::Transform* chef = street->GetPlayer()->GetRoot();
  ASSERT_NE(chef, nullptr);
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  desktop::InputMapper input(app->Engine());
  auto screenX = [&] { return cam->WorldToScreenPoint(chef->position()).x; };
  auto walk = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      input.ApplyMoveKeys();
      app->Frame();
    }
  };
  struct Case {
    desktop::MoveKey key;
    float sign;  // which way on screen
  };
  for (Case c : {Case{desktop::MoveKey::Right, 1}, Case{desktop::MoveKey::Left, -1}}) {
    const float before = screenX();
    input.Move(c.key, true);
    walk(45);
    EXPECT_GT((screenX() - before) * c.sign, 10) << "the chef walks with the key held (some 60 px tall on screen)";
    input.Move(c.key, false);
    walk(10);  // coming to a stop
    const engine::Vec3 stopped = chef->position();
    walk(30);
    EXPECT_LT(engine::Distance(chef->position(), stopped), 0.05f) << "and stops when it is let go";
  }
}

TEST_F(StreetRun, MinimisingAndClosingTheWindowStoreTheRegistersCounter) {
  ASSERT_TRUE(app->RunUntilGameStarts(600));
  Play(30, false);
  game::Scene* street = Street();
  ASSERT_NE(street, nullptr);
  ASSERT_NE(Store(), nullptr);
  // A register of the street, as its own asset would hold one.
  auto* go = engine::GameObject::Create("TestRegister", street->Root());
  go->SetActive(false);
  auto* reg = go->AddComponent<game::CashRigster>();
  reg->BuildingId = 5099001;
  go->SetActive(true);
  const std::string key = std::to_string(app->CurrentGame()->SceneId()) + "_5099001_cash";
  ASSERT_FALSE(Store()->HasKey(key));

  Play(3, false, false, [](int frame) {
    if (frame == 0) desktop::PostWindowEvent(desktop::WindowEvent::Minimised);
  });
  EXPECT_TRUE(Store()->HasKey(key)) << "stored when the window went to the background";
  EXPECT_NE(app->CurrentGame(), nullptr) << "the game plays on";

  Store()->DeleteKey(key);
  Store()->DeleteKey("OfflineData");
  const bool offlineRuns = game::GameServices::Current().offline != nullptr;
  const int sceneId = app->CurrentGame()->SceneId();
  Play(600, false, true, [](int frame) {
    if (frame == 1) desktop::PostWindowEvent(desktop::WindowEvent::Close);
  });
  // The game has stopped and its store is closed; the file holds what the quit stored.
  app.reset();
  auto reopened = engine::SettingsStore::Open((dir / engine::kSettingsFileName).string());
  ASSERT_TRUE(reopened) << reopened.error;
  EXPECT_TRUE(reopened.store->HasKey(key)) << "stored when the window closed";
  if (offlineRuns) {
    auto record = nlohmann::json::parse(reopened.store->GetString("OfflineData", ""), nullptr, false);
    ASSERT_TRUE(record.is_object()) << "the offline stamp is stored when the window closes";
    EXPECT_TRUE(record["OfflineTimeDic"].contains(std::to_string(sceneId))) << record.dump();
  }
}

}  // namespace
