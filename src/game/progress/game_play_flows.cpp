// The staged flows that bring a special play up: the big-fish car with its trade pad and
// tutorial, the camera reveals, the wonder unlock, the stall reveals, the fishing view and the
// return from the stage dance.
#include <memory>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "game/frame/simple_pool.h"
#include "game/frame/timer_manager.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/progress/illustrated_handbook_manager.h"
#include "game/progress/play_activity.h"
#include "kit/tween/tweens.h"

namespace game {

namespace {

constexpr int kBigFishItem = 1008;
constexpr int kBigFishFirstStep = 1007;
// The take is reported only for steps above this one, so from 1007 on.
constexpr int kBigFishTakeReportFrom = 1006;
constexpr const char* kCarPool = "FishCar";
constexpr const char* kPadPool = "TradeArea";
// The pad step comes 0.2 s after the car has arrived.
constexpr float kCarDriveIn = 3.0f, kCarDriveOff = 2.0f, kTradeStepAt = 3.2f;
// The way back starts at 4 s and blends for 2 s, so the camera is released at 6 s, when it has
// arrived.
constexpr float kCarCameraBack = 4.0f, kCarCameraFree = 6.0f;
// How long a step that waits for a blend may wait beyond the blend itself.
constexpr float kBlendGrace = 1.0f;

// Without a handbook manager this does nothing; it does not create one.
void HandbookWait(float seconds) {
  if (IllustratedHandbookManager::HasInstance()) IllustratedHandbookManager::Instance().RefreshShowTime(seconds, false);
}

// A child point of the car point; the point itself (logged) when the child is missing.
engine::Transform* CarPointChild(engine::Transform& root, const char* name) {
  if (engine::Transform* t = root.Find(name)) return t;
  LOG_ERROR("big-fish car: the car point has no child \"{}\"; the car point stands in", name);
  return &root;
}

}  // namespace

// The first live component that implements the interface wins; null for a null object or when no
// component does.
IPlayActivity* FindPlayActivity(engine::GameObject* go) {
  if (!go) return nullptr;
  for (auto& c : go->components())
    if (auto* activity = dynamic_cast<IPlayActivity*>(c.get()); activity && c->IsAlive()) return activity;
  return nullptr;
}

// --- Machinery -------------------------------------------------------------------------------

void GamePlayManager::NotBuiltOnce(const std::string& what) {
  // The insert succeeds only for a text not yet in the set, so a flow that runs often logs each
  // gap once.
  if (_notBuiltLogged.insert(what).second) LOG_INFO("special plays: {} is not built; the flow goes on without it", what);
}

// Runs a step later, unless the flow generation has changed by then. Raising _flowGeneration
// therefore cancels each pending step, even one whose timer still fires.
void GamePlayManager::After(double seconds, std::function<void()> step) {
  const unsigned generation = _flowGeneration;
  // The callback must remove its own timer id from the list, but the id is known only after
  // AddTimer returns, so both sides share this cell.
  auto id = std::make_shared<int>(0);
  *id = TimerManager::Instance().AddTimer(0, 1, seconds, [this, generation, id, step = std::move(step)] {
    std::erase(_flowTimers, *id);
    if (generation == _flowGeneration) step();
  });
  if (*id) _flowTimers.push_back(*id);
}

void GamePlayManager::Keep(kit::Tween tween) {
  // Finished tweens are swept out at each add, so the list does not grow with the number of plays.
  std::erase_if(_flowTweens, [](const kit::Tween& t) { return !t.IsPlaying(); });
  _flowTweens.push_back(std::move(tween));
}

// False means that the blend did not start, either because the rig refused or because no link is
// set. BlendThen relies on this to run its step itself.
bool GamePlayManager::SwitchCamera(PlayCamera camera, kit::BlendStyle style, std::function<void()> onBlended,
                                   float seconds) {
  auto& links = GamePlayLinks::Current();
  if (links.activeCamera) return links.activeCamera(camera, style, std::move(onBlended), seconds);
  NotBuiltOnce("the camera rig link");
  return false;
}

void GamePlayManager::SetAutoFollow(bool value) {
  auto& links = GamePlayLinks::Current();
  if (links.setAutoFollow) links.setAutoFollow(value);
  else NotBuiltOnce("the camera rig's scripted-tour flag");
}

// The rig keeps one pending callback, so a later move can displace this one; the grace timer then
// runs the step, and a refused camera runs it at once. Either way it runs once and only once.
void GamePlayManager::BlendThen(PlayCamera camera, kit::BlendStyle style, float seconds, std::function<void()> step) {
  const unsigned generation = _flowGeneration;
  // The camera and the timer each get a copy of the closure below, so the flag has to be shared
  // between the copies.
  auto done = std::make_shared<bool>(false);
  auto once = [this, generation, done, step = std::move(step)] {
    if (*done || generation != _flowGeneration) return;
    *done = true;
    step();
  };
  if (!SwitchCamera(camera, style, once, seconds)) {
    once();
    return;
  }
  // For a 2 s blend the fallback fires at 3 s; when the blend has already run the step, it finds
  // the flag set and does nothing.
  After(seconds + kBlendGrace, once);
}

void GamePlayManager::Show(engine::GameObject* go, const char* what) {
  if (go) go->SetActive(true);
  else LOG_ERROR("special plays: {} is not in the scene; nothing to show", what);
}

// --- Big-fish car ----------------------------------------------------------------------------

void GamePlayManager::StartBigFishPlay(bool isOpCamera) {
  engine::Transform* root = FishCarRoot.Get();
  if (!root) {
    LOG_ERROR("big-fish car: the scene has no car point \"FishCarPoint\"; no car comes");
    return;
  }
  engine::Transform* start = CarPointChild(*root, "start");
  engine::Transform* stop = CarPointChild(*root, "stop");
  // These two lookups are made for their log: a missing point is reported when the play starts,
  // not seconds later when the pad or the drive-off needs it.
  CarPointChild(*root, "trade");
  CarPointChild(*root, "end");
  if (isOpCamera) {
    SetAutoFollow(true);
    SwitchCamera(PlayCamera::FishCar, kit::BlendStyle::Linear, nullptr, 2);
  }
  SPool* pool = SimplePool::Instance().GetPool(kCarPool);
  // A missing car does not end the play: the pad still goes up, and the later steps get an empty
  // handle.
  engine::GameObject* car = pool ? pool->Spawn(true) : nullptr;
  if (!car) LOG_ERROR("big-fish car: the pool \"{}\" gives no car", kCarPool);
  _car = car;
  if (car) {
    car->transform().SetParent(root, true);
    car->transform().SetPosition(start->position());
    // The car now has the same parent as "start", so the point's local turn and scale can be
    // copied as they are.
    car->transform().SetLocalRotation(start->localRotation());
    car->transform().SetLocalScale(start->localScale());
    const unsigned generation = _flowGeneration;
    // The flag tells that the car has arrived, not that it was spawned, so it stays unset during
    // the 3 s drive.
    Keep(kit::Move(car->transform(), stop->position(), kCarDriveIn).OnComplete([this, generation] {
      if (generation == _flowGeneration) HasFishCar = true;
    }));
  }
  // A handle is passed on, not a pointer, because the car may be gone when the step runs.
  After(kTradeStepAt, [this, held = engine::Handle<engine::GameObject>(car)] { BigFishTradeStep(held); });
  if (isOpCamera) {
    After(kCarCameraBack, [this] { SwitchCamera(PlayCamera::Normal, kit::BlendStyle::Linear, nullptr, 2); });
    After(kCarCameraFree, [this] { SetAutoFollow(false); });
    HandbookWait(6);
  }
}

void GamePlayManager::BigFishTradeStep(engine::Handle<engine::GameObject> car) {
  engine::Transform* root = FishCarRoot.Get();
  if (!root) return;  // the scene was left
  engine::Transform* trade = CarPointChild(*root, "trade");
  SPool* pool = SimplePool::Instance().GetPool(kPadPool);
  engine::GameObject* pad = pool ? pool->Spawn(true) : nullptr;
  // Leaving here skips the end of the method, so the profile's first-fish flag is not used up by a
  // pad that never appeared.
  if (!pad) {
    LOG_ERROR("big-fish car: the pool \"{}\" gives no pad; the fish cannot be taken", kPadPool);
    return;
  }
  pad->transform().SetParent(trade, false);
  pad->transform().SetLocalPosition({0, 0, 0});
  pad->transform().SetLocalRotation(engine::Quat::Identity());
  pad->transform().SetLocalScale({1, 1, 1});
  // The condition is constantly true; BigFishTraded takes the bubble away by the stored id.
  BigFishGuideBubbleId = GuideManager::Instance().CreateBubble(trade, "Icon/1008", [] { return true; }, 0, nullptr);

  engine::Transform* goods = car ? car->transform().Find("Goods_Bigfish") : nullptr;
  if (car && !goods) LOG_ERROR("big-fish car: the car has no \"Goods_Bigfish\"; the fish leaves from the pad");
  // Taken while the car stands at its stop. The trade gets this saved point, so the fish has a
  // start position even if the car is gone by then.
  const engine::Vec3 goodsAt = goods ? goods->position() : trade->position();

  Global& profile = Global::Instance();
  TradeTerms terms;
  terms.itemId = kBigFishItem;
  // The first fish needs no video. The flag must be read here, before the last line of this method
  // clears it.
  terms.isNeedVideo = !profile.FirstBigFish();
  terms.needDestroy = true;
  terms.cd = 1.0f;
  auto& links = GamePlayLinks::Current();
  const unsigned generation = _flowGeneration;
  auto onTrade = [this, generation, car, goodsAt](engine::GameObject* fish) {
    if (generation == _flowGeneration) BigFishTraded(car, fish, goodsAt);
  };
  if (!links.initTradePad) NotBuiltOnce("the trade pad link");
  else links.initTradePad(*pad, terms, onTrade);
  // From the second car on every fish is paid with a video, taken or not.
  profile.SetFirstBigFish(false);
}

// Completes a trade: sends the car off, moves the tutorial's pointer on from the pad and marks the
// fish as held. The player has the fish at once, while HasFishCar stays set until the car has
// driven off.
void GamePlayManager::BigFishTraded(engine::Handle<engine::GameObject> car, engine::GameObject* fish,
                                    engine::Vec3 goods) {
  if (fish) fish->transform().SetPosition(goods);  // it flies from the car to the player
  engine::Transform* root = FishCarRoot.Get();
  engine::GameObject* driving = car.Get();
  // With no car or no car point there is no drive to wait for, so the flag is cleared at once.
  if (driving && root) {
    const unsigned generation = _flowGeneration;
    engine::Vec3 end = CarPointChild(*root, "end")->position();
    Keep(kit::Move(driving->transform(), end, kCarDriveOff).OnComplete([this, generation, car] {
      if (generation != _flowGeneration) return;
      HasFishCar = false;
      // The car that drove off goes back, whatever else hangs under the car point by now.
      if (engine::GameObject* go = car.Get())
        if (SPool* pool = SimplePool::Instance().GetPool(kCarPool)) pool->Recycle(go);
      // Another car may have been stored in the meantime; only this car's own entry is cleared.
      if (_car.Get() == car.Get()) _car = nullptr;
    }));
  } else {
    HasFishCar = false;
  }
  ShowBigFishArrow(nullptr);
  if (Global::Instance().BigFishGuideStep() > kBigFishTakeReportFrom)
    GuideManager::Instance().SendGuideStepEvent(GuideStep::GS_BIG_FISH_0);
  IsHoldBigFish = true;
  GuideManager::Instance().DestroyBubble(BigFishGuideBubbleId);
  BigFishGuideBubbleId = -1;
}

void GamePlayManager::ShowBigFishArrow(GuideCondition hide) {
  const int step = Global::Instance().BigFishGuideStep();
  // Step 0, which BigFishServed sets at the end, also stops here, so no arrow appears once the
  // tutorial is done.
  if (step < kBigFishFirstStep) return;
  std::optional<engine::Vec3> point = GuideManager::Instance().GetGuildPoint(step);
  // Without a point for the step no arrow is made and the stored id stays as it was.
  if (point) BigFishKitchGuideArrowId = GuideManager::Instance().CreateArrow(*point, std::move(hide));
}

// Removes the arrow and moves the saved step up by one, for example from 1007 to 1008. It draws no
// new arrow; that takes a call to ShowBigFishArrow.
void GamePlayManager::FinishCurrentBigFishGuideStep() {
  GuideManager::Instance().DestroyArrow(BigFishKitchGuideArrowId);
  BigFishKitchGuideArrowId = -1;
  Global& profile = Global::Instance();
  profile.SetBigFishGuideStep(profile.BigFishGuideStep() + 1);
}

void GamePlayManager::BigFishServed() {
  constexpr int kServeStep = 1008;
  // Serving a big fish at another step leaves the tutorial untouched, so the final event is not
  // sent again for later fish.
  if (Global::Instance().BigFishGuideStep() != kServeStep) return;
  FinishCurrentBigFishGuideStep();
  // The call above has just made the step 1009; zero replaces it and marks the tutorial as over.
  Global::Instance().SetBigFishGuideStep(0);
  GuideManager::Instance().SendGuideStepEvent(GuideStep::GS_BIG_FISH_2);
}

// --- Reveals ----------------------------------------------------------------------------------

void GamePlayManager::StartWinemakingPlay(bool isOpCamera) {
  // Shared by both paths and copied into the delayed step, so the bucket is looked up when it is
  // shown and not when the flow starts.
  auto open = [this](const char* state) {
    engine::GameObject* bucket = TheBucket.Get();
    Show(bucket, "the wine bucket");
    if (!bucket) return;
    if (IPlayActivity* activity = FindPlayActivity(bucket)) activity->PlayAction(state);
    else NotBuiltOnce("the wine bucket");
  };
  // Without the camera the bucket goes straight to its opened state; with it, the opening plays
  // once the view has arrived.
  if (!isOpCamera) {
    open("Fat_Opened");
    return;
  }
  SetAutoFollow(true);
  // 2 s there, 1 s of hold and 2 s back make the 5 s given to the handbook below. Auto-follow is
  // released only after the way back, so the scripted tour covers the whole trip.
  BlendThen(PlayCamera::Bucket, kit::BlendStyle::Linear, 2, [this, open] {
    open("Fat_Open");
    After(1, [this] {
      BlendThen(PlayCamera::Normal, kit::BlendStyle::Linear, 2, [this] { SetAutoFollow(false); });
    });
  });
  HandbookWait(5);
}

// The camera flag has no effect here: the object is shown at once, and only the handbook is told
// to wait.
void GamePlayManager::StartSunBathPlay(bool) {
  HandbookWait(7.5f);
  Show(TheSunBath.Get(), "the sunbathing");
}

void GamePlayManager::StartFireworkPlay(bool) { Show(TheFireworks.Get(), "the fireworks"); }

void GamePlayManager::StartWonderPlay(bool isOpCamera) {
  if (!isOpCamera) {
    Show(TheWonder.Get(), "the wonders");
    return;
  }
  SetAutoFollow(true);
  // The wonders are shown only when the blend is over, so they appear in view and not while the
  // camera is still travelling.
  BlendThen(PlayCamera::ShowWonder, kit::BlendStyle::EaseInOut, 2, [this] {
    Show(TheWonder.Get(), "the wonders");
    After(1, [this] {
      BlendThen(PlayCamera::Normal, kit::BlendStyle::EaseInOut, 2, [this] { SetAutoFollow(false); });
    });
  });
  HandbookWait(5);
}

void GamePlayManager::UnlockWonder() {
  // Stays set through the 1 s blend and the 5 s that follow, and is cleared just before the camera
  // starts back.
  _isPlaying = true;
  BlendThen(PlayCamera::WonderPoint, kit::BlendStyle::Linear, 1, [this] {
    if (IPlayActivity* activity = FindPlayActivity(TheWonder.Get())) activity->UnlockWonder();
    else NotBuiltOnce("the wonders");
    After(5, [this] {
      _isPlaying = false;
      SwitchCamera(PlayCamera::Normal, kit::BlendStyle::Linear, nullptr, 1);
    });
  });
}

// --- Stalls -------------------------------------------------------------------------------------

void GamePlayManager::StartShowMeatShop(engine::GameObject* shop) {
  Global& profile = Global::Instance();
  const bool first = profile.IsFirstShowMeatShop();
  // Cleared before the reveal starts, so a reveal cut short is not played again; the next one puts
  // the pad up directly.
  if (first) profile.SetIsFirstShowMeatShop(false);
  RevealStall(shop, "BeefShop", first);
}

void GamePlayManager::StartShowChickenShop(engine::GameObject* shop) {
  Global& profile = Global::Instance();
  // The two stalls keep separate flags, so each gets its own first reveal.
  const bool first = profile.IsFirstShowChikenShop();
  if (first) profile.SetIsFirstShowChikenShop(false);
  RevealStall(shop, "ChickenMeatShop", first);
}

// Shows a stall and puts up its trade pad. The first time, the camera visits, the meat car drives
// in and then the pad goes up; later reveals skip straight to the pad.
void GamePlayManager::RevealStall(engine::GameObject* shop, const char* carName, bool firstReveal) {
  if (!shop) return;
  engine::Handle<engine::GameObject> held(shop);
  // Runs at once or seconds later, so it holds a handle and does nothing when the stall is gone.
  auto putUpPad = [this, held] {
    engine::GameObject* stall = held.Get();
    if (!stall) return;
    if (IPlayActivity* activity = FindPlayActivity(stall)) activity->ShowTradePoint();
    else NotBuiltOnce(std::string("the stall \"") + stall->name() + "\"");
  };
  shop->SetActive(true);
  if (!firstReveal) {
    putUpPad();
    return;
  }
  engine::Transform* car = shop->transform().Find(carName);
  if (!car) LOG_ERROR("stall {}: no meat car \"{}\"; its pad goes up after the visit", shop->name(), carName);
  const unsigned generation = _flowGeneration;
  // Empty when the car was not found; the drive then goes straight to the pad, so a stall without
  // a car can still trade.
  engine::Handle<engine::Transform> carHeld(car);
  auto driveIn = [this, generation, carHeld, putUpPad] {
    if (generation != _flowGeneration) return;
    engine::Transform* c = carHeld.Get();
    if (!c) return putUpPad();
    // Local zero is the stall's own origin, so wherever the car was placed it ends there after 1
    // s, and the pad follows.
    Keep(kit::LocalMove(*c, {0, 0, 0}, 1).OnComplete([this, generation, putUpPad] {
      if (generation == _flowGeneration) putUpPad();
    }));
  };
  auto& links = GamePlayLinks::Current();
  // The drive starts when the visit reports its end; without the link it starts at once, so the
  // pad does not depend on the camera.
  if (links.cameraVisit) links.cameraVisit(shop->transform().position(), driveIn);
  else {
    NotBuiltOnce("the scene's camera visit");
    driveIn();
  }
  HandbookWait(3.6f);
}

// --- Fishing view and the stage dance ----------------------------------------------------------

void GamePlayManager::StartFishPlay(bool play, engine::GameObject* mainForm) {
  // The first form given is kept, and later ones are ignored while it lives.
  if (!_main && mainForm) _main = mainForm;
  _isPlaying = play;
  auto& links = GamePlayLinks::Current();
  engine::GameObject* main = _main.Get();
  if (!main) LOG_ERROR("fishing view: no main form; its content is left as it is");
  else if (links.showMainContent) links.showMainContent(*main, !play);
  else NotBuiltOnce("the main form's content link");
  // Leaving needs neither the pier nor the player, so it ends here with a hard cut back to the
  // normal camera.
  if (!play) {
    SwitchCamera(PlayCamera::Normal, kit::BlendStyle::Cut, nullptr, 2);
    return;
  }
  if (links.hidePlayerWorkProgress) links.hidePlayerWorkProgress();
  else NotBuiltOnce("the player's work marker link");
  // The pier camera belongs to the pier being worked, so without one only the view stays; the form
  // and the marker are already hidden.
  if (!FishBuild) LOG_ERROR("fishing view: no fishing pier is worked; the camera stays");
  else SwitchCamera(PlayCamera::FishPier, kit::BlendStyle::Linear, nullptr, 2);
}

// Brings the player and the camera back. The camera returns even when the player cannot, so the
// view is not left on the stage.
void GamePlayManager::EndDancePlay() {
  _isPlaying = false;
  auto& links = GamePlayLinks::Current();
  if (!links.endPlayerDance) NotBuiltOnce("the player's dance link");
  else if (!links.endPlayerDance()) LOG_ERROR("stage dance: no player to bring back; the camera still returns");
  SwitchCamera(PlayCamera::Normal, kit::BlendStyle::Cut, nullptr, 2);
}

}  // namespace game
