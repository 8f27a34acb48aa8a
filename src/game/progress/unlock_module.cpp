/*
 * Runs a pad that takes the player's cash in small payments and then applies what was bought. Init
 * binds a row, a progress record and the amount already paid; before that the player handlers
 * return at once. Physics callbacks then drive it: PlayerEnter starts the timer, PlayerStay waits
 * and afterwards pays through the progress record, and the payment that completes the price calls
 * Unlock. Unlock leaves the kind's own work to ApplyKind and recycles the object. Cash, sounds,
 * levels and effects are reached through the shared UnlockLinks hooks, which may be empty.
 */
#include "game/progress/unlock_module.h"
#include "game/frame/game_context.h"
#include "game/progress/unlock_module_progress.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/registry.h"
#include "engine/store/settings_store.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"
#include "framework/setting/setting_component.h"
#include "game/data/field_values.h"
#include "game/data/stage_rows.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/simple_pool.h"
#include "game/frame/ui_func.h"
#include "game/frame/world_canvas_camera.h"

namespace game {

namespace {
constexpr int kStandSound = 25;
constexpr int kFirstPaySound = 11;
constexpr int kUnlockSound = 6;
constexpr int kUnlockMapFunction = 1;  // UF_UnlockMap
constexpr int kPlayerStaffType = 1;

void NotBuilt(const char* what) { FW_ERROR("unlock pad: {} not built", what); }

// A store set in the links wins over the application's. Null comes back when neither exists, and
// Unlock then makes its changes without a batch around them.
engine::SettingsStore* PadStore() {
  if (auto* s = UnlockLinks::Current().store) return s;
  fw::SettingComponent* setting = GameEntry::Setting();
  return setting != nullptr ? setting->Store() : nullptr;
}

// The layer number is looked up on the first call and kept, so the layer must be defined before a
// collider first reaches a pad. A negative number makes every collider fail the test.
bool IsPlayerLayer(const engine::Collider& c) {
  static const int player = engine::Layers::NameToLayer("Player");
  return player >= 0 && c.gameObject().layer() == player;
}

// A missing child gives an empty handle instead of an error, which is why the display code tests a
// handle before using it.
template <class T>
engine::Handle<T> FindComponent(engine::Transform& root, const char* path) {
  engine::Transform* t = root.Find(path);
  return engine::Handle<T>(t != nullptr ? t->gameObject().GetComponent<T>() : nullptr);
}

engine::Handle<engine::GameObject> FindObject(engine::Transform& root, const char* path) {
  engine::Transform* t = root.Find(path);
  return engine::Handle<engine::GameObject>(t != nullptr ? &t->gameObject() : nullptr);
}
}  // namespace

void RegisterUnlockModuleComponents() { engine::ComponentRegistry::Instance().Register<UnLockModule>("UnLockModule"); }

UnlockLinks& UnlockLinks::Current() {
  return GameContext::Current<UnlockLinks>();
}

// Children are found by path, so renaming or moving one in the prefab leaves its handle empty.
// Only the two main groups are reported when missing.
void UnLockModule::Awake() {
  engine::Transform& t = transform();
  _normal = FindObject(t, "TipsCanvas/Normal");
  _lvUp = FindObject(t, "TipsCanvas/LvUp");
  _notEnoughImage = FindObject(t, "TipsCanvas/Normal/NotEnoughImage");
  _lvNotEnoughImage = FindObject(t, "TipsCanvas/LvUp/NotEnoughImage");
  _progressImage = FindComponent<engine::Image>(t, "TipsCanvas/Normal/ProgressImage");
  _lvProgressImage = FindComponent<engine::Image>(t, "TipsCanvas/LvUp/ProgressImage");
  _lvIcon = FindComponent<engine::Image>(t, "TipsCanvas/LvUp/Icon");
  _cashText = FindComponent<engine::Text>(t, "TipsCanvas/Normal/CashImage/CashText");
  _lvText = FindComponent<engine::Text>(t, "TipsCanvas/LvUp/text");
  _nameText = FindComponent<engine::Text>(t, "TipsCanvas/NameText");
  if (!_normal || !_lvUp) FW_ERROR("unlock pad: its price bubble or level-up group is missing");
  if (fw::EventComponent* events = GameEntry::Event())
    _listensToLanguage =
        EventExtension::Subscribe(events, CustomEventType::LangugeChange, this, &UnLockModule::OnLangugeChange);
}

void UnLockModule::OnDestroy() {
  // Awake may have found no event component, so the flag tells whether there is a subscription to
  // undo.
  if (!_listensToLanguage) return;
  EventExtension::Unsubscribe(GameEntry::Event(), CustomEventType::LangugeChange, this, &UnLockModule::OnLangugeChange);
  _listensToLanguage = false;
}

void UnLockModule::OnLangugeChange(const void*, const GameEventBase&) { ShowName(); }

// A language change can arrive before Init has given the pad a row, hence the first test. The text
// is kept in _nameShown even when the prefab has no label for it.
void UnLockModule::ShowName() {
  if (!tBUnlockBase) return;
  auto& links = UnlockLinks::Current();
  if (!links.wordsText) return NotBuilt("language texts");
  _nameShown = links.wordsText(tBUnlockBase->Words);
  if (_nameText) _nameText->text = _nameShown;
}

namespace {
// The upgrade row a level-up pad sells: the target's row at its current level, every gap logged.
template <class Row>
const Row* LevelRowOf(const TBUnlockBase& row, std::optional<int32_t> target, const char* what,
                      const char* service, const std::function<int(int)>& level,
                      const std::function<const Row*(int, int)>& data) {
  if (!target) {
    FW_ERROR("unlock {}: {} \"{}\" is not a number", row.Id, what, row.UnlockPrefab);
    return nullptr;
  }
  if (!level || !data) {
    NotBuilt(service);
    return nullptr;
  }
  const Row* found = data(*target, level(*target));
  if (!found) FW_ERROR("unlock {}: {} {} has no upgrade row at its level", row.Id, what, *target);
  return found;
}
}  // namespace

// Has to work on a reused object, so the upgrade rows, icon path, timer and display of an earlier
// use are set again here. The progress record and the row are kept as pointers and must stay alive
// while the pad is in use.
void UnLockModule::Init(IUnlockProgress& data, const TBUnlockBase& row, int paid) {
  WireUnlockProgressLinks();
  auto& links = UnlockLinks::Current();
  lockingData = &data;
  // The pool is searched by the object's own name first, then by the shared name. Once found it is
  // kept; if both searches fail, the next Init tries again.
  if (sPool == nullptr) {
    sPool = SimplePool::Instance().GetPool(gameObject().name());
    if (sPool == nullptr) sPool = SimplePool::Instance().GetPool(kPool);
  }
  tBUnlockBase = &row;
  // A negative price becomes 0 before the clamp, because std::clamp needs a lower bound no greater
  // than the upper one. With a cost of 200, a paid amount of -5 becomes 0 and 250 becomes 200.
  needMoney = std::max(0, row.Cost);
  currentMoney = std::clamp(paid, 0, needMoney);
  _curRoleBase = nullptr;
  _curBuildBase = nullptr;
  _levelIcon.clear();
  const auto kind = static_cast<UnlockKind>(row.UnlockType);
  const bool levelUp = kind == UnlockKind::RoleLvUp || kind == UnlockKind::BuildLvUp;
  _bubbleShown = !levelUp;
  _lvUpShown = levelUp;
  if (_normal) _normal->SetActive(_bubbleShown);
  if (_lvUp) _lvUp->SetActive(_lvUpShown);
  // Only the first non-empty item names the target whose upgrade row is looked up, whereas
  // ApplyKind walks the whole list.
  const std::optional<int32_t> target = ParseIntText(SplitListSkipEmpty(row.UnlockPrefab).empty()
                                                         ? std::string_view{}
                                                         : SplitListSkipEmpty(row.UnlockPrefab).front());
  switch (kind) {
    case UnlockKind::Building: CostType = CT_UNLOCKBUILDING; break;
    case UnlockKind::NPC: CostType = CT_UNLOCKNPC; break;
    case UnlockKind::RoleLvUp:
      CostType = CT_LEVELUPNPC;
      // The row is fetched before the level-up happens and kept. ApplyKind later takes the staff
      // type from it, and if it is null logs that and leaves the level alone.
      _curRoleBase = LevelRowOf(row, target, "staff type", "staff levels", links.npcLevel, links.npcData);
      if (_curRoleBase) _levelIcon = "Icon/" + _curRoleBase->Icon;
      break;
    case UnlockKind::BuildLvUp:
      CostType = CT_LEVELUPBUILDING;
      _curBuildBase = LevelRowOf(row, target, "building", "building levels", links.buildingLevel, links.buildData);
      if (_curBuildBase) _levelIcon = "Icon/" + _curBuildBase->Icon;
      break;
    default: FW_ERROR("unlock {}: unknown kind {}", row.Id, row.UnlockType); break;
  }
  if (!_levelIcon.empty() && _lvIcon) {
    if (links.loadIcon) links.loadIcon(*_lvIcon, _levelIcon); else NotBuilt("icons");
  }
  // Rounding up keeps the step at 1 or more for a positive price and leaves a smaller last
  // payment. A price of 105 gives 5.25, so 6 per step: seventeen payments of 6 make 102 and the
  // last one is 3.
  costOnce = static_cast<int>(std::ceil(static_cast<float>(needMoney) / 20.0f));
  ID = row.Id;
  ShowFill(0);
  ShowPrice();
  ShowNotEnough(false);
  canTrriger = true;
  // Restarts the clock that Tick advances while isInit is true. The enter and stay handlers
  // compare it with kPlacedUnderPlayer to notice a pad that appeared beneath the player.
  _showInterval = 0;
  isInit = true;
  _isPlaySound = true;
  playerIn = false;
  time = 0;
  ShowName();
  if (engine::Transform* canvas = transform().Find("TipsCanvas")) UseWorldCanvasCamera(canvas->gameObject());
  FaceCamera();
}

// Once per pad: the label keeps the camera's turn from the first time the pad is placed. The
// canvas turns with the bubbles so that the name above them reads in the same view.
void UnLockModule::FaceCamera() {
  engine::Transform* canvas = transform().Find("TipsCanvas");
  if (!_facesCamera) {
    auto& links = UnlockLinks::Current();
    std::optional<engine::Quat> turn = links.cameraRotation ? links.cameraRotation() : std::nullopt;
    if (turn) {
      // Set only when a rotation was obtained, so a pad placed while there is no camera tries
      // again at its next Init.
      _facesCamera = true;
      if (canvas) canvas->SetRotation(*turn);
      if (_normal) _normal->transform().SetRotation(*turn);
      if (_lvUp) _lvUp->transform().SetRotation(*turn);
    }
  }
  if (canvas) canvas->gameObject().SetActive(true);
}

// Writes the bars of both layouts, so callers need not know which group the pad's kind shows.
void UnLockModule::ShowFill(float fill) {
  _fill = fill;
  if (_progressImage) _progressImage->fillAmount = fill;
  if (_lvProgressImage) _lvProgressImage->fillAmount = fill;
}

void UnLockModule::ShowNotEnough(bool shown) {
  _notEnough = shown;
  if (_notEnoughImage) _notEnoughImage->SetActive(shown);
  if (_lvNotEnoughImage) _lvNotEnoughImage->SetActive(shown);
}

void UnLockModule::ShowPrice() {
  // Shows what is left to pay, not the full price: with 60 of 200 paid, 140 is formatted.
  _priceText = UIFunc::ShiftNumK(needMoney - currentMoney);
  if (_cashText) _cashText->text = _priceText;
  if (_lvText) _lvText->text = _priceText;
}

void UnLockModule::Update() { Tick(static_cast<float>(engine::Time::deltaTime())); }

void UnLockModule::Tick(float dt) {
  if (isInit) _showInterval += dt;
}

void UnLockModule::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayerLayer(other)) PlayerEnter();
}

void UnLockModule::OnTriggerStay(engine::Collider& other) {
  // Stay callbacks come once per physics step, so the timer advances by the step time and not by
  // the frame time.
  if (IsPlayerLayer(other)) PlayerStay(static_cast<float>(engine::Physics::StepTime()));
}

void UnLockModule::OnTriggerExit(engine::Collider& other) {
  if (IsPlayerLayer(other)) PlayerExit();
  else if (isInit) _isCanShock = false, _isPlaySound = true;
}

void UnLockModule::PlayerEnter() {
  if (!isInit || !canTrriger) return;
  // A pad placed under the player waits until the player has stepped off once.
  if (_showInterval < kPlacedUnderPlayer) {
    playerIn = false;
    // Only PlayerExit or a new Init turns this on again, so an enter 0.1 s after placement rules
    // out the whole visit, its stay steps included.
    canTrriger = false;
    return;
  }
  auto& links = UnlockLinks::Current();
  time = 0;
  playerIn = true;
  // This sound loops, so its id is kept for StopStandSound, which is called once the wait is over
  // or when the player leaves.
  if (links.playSound) _addSoundId = links.playSound(kStandSound, true); else NotBuilt("sounds");
  // Sums the payments of this visit only; PlayerExit reads it.
  _enterCash = 0;
  if (links.setInTrade) links.setInTrade(true); else NotBuilt("player");
  _isCanShock = true;
}

void UnLockModule::StopStandSound() {
  auto& links = UnlockLinks::Current();
  if (_addSoundId >= 0 && links.stopSound) links.stopSound(_addSoundId);
  // -1 stands for no sound. PlayerStay calls this on every step after the wait, and the marker
  // keeps it from stopping the same id again.
  _addSoundId = -1;
}

// One physics step of standing on the pad. Steps fill the bar until cd seconds have passed; after
// that time stays above cd, so each further step can make one payment.
void UnLockModule::PlayerStay(float stepTime) {
  if (!isInit || !canTrriger) return;
  // Repeats the test of PlayerEnter for a player who was already inside the trigger when Init ran.
  // That enter was ignored because isInit was still false, so a stay step is the first to notice.
  if (_showInterval < kPlacedUnderPlayer) {
    playerIn = false;
    canTrriger = false;
    return;
  }
  auto& links = UnlockLinks::Current();
  // While isCapturing answers true the step is dropped before the timer moves, so waiting and
  // paying pause and then go on from where they were.
  if (!playerIn || (links.isCapturing && links.isCapturing())) return;
  time += stepTime;
  ShowFill(std::min(time / cd, 1.0f));
  // At exactly cd the bar is full but nothing is paid yet; payment starts with the next step.
  if (time <= cd) return;
  StopStandSound();
  if (!links.cash) {
    NotBuilt("profile cash");
    return;
  }
  const std::int64_t cash = links.cash();
  // Without cash the bar drops to 0 but time keeps its value, so paying goes on at the first step
  // that finds cash, with no new wait. The haptic fires at most once per visit, since only
  // PlayerEnter arms it.
  if (cash <= 0) {
    ShowFill(0);
    ShowNotEnough(true);
    if (_isCanShock) {
      _isCanShock = false;
      if (links.rigidHaptic) links.rigidHaptic();
    }
    return;
  }
  if (currentMoney >= needMoney) return;
  ShowNotEnough(false);
  // Marks the first payment of a visit; PlayerExit arms it again for the next one.
  if (_isPlaySound) {
    _isPlaySound = false;
    if (links.playSound) links.playSound(kFirstPaySound, false);
  }
  // The smallest of three limits: with 10 cash, 6 per step and 103 of 105 paid, min(10, 6, 2) pays
  // 2. The tests above make each limit at least 1, and the result fits an int because it cannot
  // exceed costOnce.
  const int pay = static_cast<int>(std::min<std::int64_t>({cash, costOnce, static_cast<std::int64_t>(needMoney) - currentMoney}));
  // The cash and the pad's paid amount land in the store together.
  lockingData->PayStep(ID, pay, CostType);
  currentMoney += pay;
  _enterCash += pay;
  ShowPrice();
  // Equality is enough because a payment is never larger than the amount left.
  if (currentMoney == needMoney) {
    _bubbleShown = false;
    if (_normal) _normal->SetActive(false);
    // Keep this as the last action of the step: it clears isInit and gives the object back to its
    // pool.
    Unlock();
  }
}

void UnLockModule::PlayerExit() {
  // After a completed unlock isInit is false, so leaving the pad does nothing more; Unlock has
  // already ended the trade state.
  if (!isInit) return;
  auto& links = UnlockLinks::Current();
  playerIn = false;
  canTrriger = true;
  time = 0;
  if (lockingData) lockingData->Save();
  ShowFill(0);
  ShowNotEnough(false);
  StopStandSound();
  const std::int64_t cash = links.cash ? links.cash() : 0;
  if (cash - _enterCash > 0)
    Analytics("cash_change", {links.sceneId ? links.sceneId() : 0, cash, cash - _enterCash, CostType, 2});
  if (links.setInTrade) links.setInTrade(false);
  _isCanShock = false;
  _isPlaySound = true;
}

void UnLockModule::Analytics(const char* name, std::vector<std::int64_t> values) const {
  auto& links = UnlockLinks::Current();
  if (links.analytics) links.analytics(UnlockAnalytics{name, std::move(values)});
  else NotBuilt("analytics");
}

// Puts the row's successors on offer. Items that are not numbers or have no row are logged and
// skipped so that the others still appear. Without the unlockRow hook the method stops, because no
// id can be checked.
void UnLockModule::ShowNewPoint() {
  if (!tBUnlockBase || !lockingData) return;
  auto& links = UnlockLinks::Current();
  for (std::string_view item : SplitListSkipEmpty(tBUnlockBase->NextID)) {
    std::optional<int32_t> id = ParseIntText(item);
    if (!id) {
      FW_ERROR("unlock {}: next pad \"{}\" is not a number", ID, item);
      continue;
    }
    if (!links.unlockRow) {
      NotBuilt("unlock table");
      return;
    }
    if (links.unlockRow(*id) == nullptr) {
      FW_ERROR("unlock {}: next pad {} has no unlock row", ID, *id);
      continue;
    }
    // Two rows may name the same successor: never offer a pad twice, nor one already bought.
    if (lockingData->PaidInto(*id).has_value() || lockingData->IsBought(*id)) continue;
    // The record gets the id before the scene is told, so the same id later in the list is caught
    // by the PaidInto test.
    lockingData->AddCurrentLock(*id);
    if (links.showLockPoint) links.showLockPoint(*id); else NotBuilt("scene pads");
  }
  lockingData->Save();
}

void UnLockModule::Unlock() {
  auto& links = UnlockLinks::Current();
  const TBUnlockBase& row = *tBUnlockBase;
  // Scene, time and cash are read before the unlock takes effect and are reported in the event at
  // the end.
  const int scene = links.sceneId ? links.sceneId() : 0;
  const int sceneTime = links.sceneTime ? links.sceneTime() : 0;
  const std::int64_t cash = links.cash ? links.cash() : 0;
  {
    // The record, staff, buildings, scenes and the gate flag land in one commit.
    engine::SettingsStore* store = PadStore();
    // An optional, so that a batch exists only when there is a store. It is destroyed at the
    // closing brace, so a write that belongs to the commit has to stay inside this block.
    std::optional<engine::SaveBatch> batch;
    if (store != nullptr) batch.emplace(*store);
    else NotBuilt("settings store");
    lockingData->RemoveCurrentLock(ID);
    lockingData->RemoveCurrentLockBubble(ID);
    // Recorded as bought before ShowNewPoint runs, whose IsBought test then refuses a successor
    // list that names this same pad.
    lockingData->AddUnlock(ID);
    ShowNewPoint();
    // With an empty list there is nothing to apply, so the kind's work and the unlock event are
    // both left out. Successors and scenes are handled either way.
    if (!SplitListSkipEmpty(row.UnlockPrefab).empty()) {
      ApplyKind();
      if (links.fire) links.fire(kEventUnlock, {row.Id, row.UnlockType}); else NotBuilt("events");
    }
    // The two lists are paired by position, so empty items must not be dropped or the pairs would
    // shift. With functions 2 and 1 and values 0 and 5, the first pair is passed over and scene 5
    // is opened.
    const std::vector<std::string_view> functions = SplitList(row.FunctionType);
    const std::vector<std::string_view> values = SplitList(row.TypeValues);
    for (size_t i = 0; i < functions.size(); ++i) {
      if (ParseIntText(functions[i]) != kUnlockMapFunction) continue;
      std::optional<int32_t> sceneId = i < values.size() ? ParseIntText(values[i]) : std::nullopt;
      if (!sceneId) {
        FW_ERROR("unlock {}: scene to open at position {} is missing", row.Id, i);
        continue;
      }
      if (links.addUnlockedScene) links.addUnlockedScene(*sceneId); else NotBuilt("profile scenes");
      if (links.hasSceneGate && links.hasSceneGate() && links.openSceneGate) links.openSceneGate();
    }
  }
  // Cleared before recycling so that later trigger callbacks and Tick ignore the pad until Init
  // runs again.
  isInit = false;
  if (links.setInTrade) links.setInTrade(false);
  ReturnToPool();
  if (links.playSound) links.playSound(kUnlockSound, false);
  Analytics("unlock_progress", {cash, scene, row.Id, sceneTime});
}

// Goes through the numbers in the row's list. For new staff the number is the character to add,
// the level-up kinds take their target from the row Init kept, and a building gets just its
// analytics event here.
void UnLockModule::ApplyKind() {
  auto& links = UnlockLinks::Current();
  const TBUnlockBase& row = *tBUnlockBase;
  const int scene = links.sceneId ? links.sceneId() : 0;
  const int sceneTime = links.sceneTime ? links.sceneTime() : 0;
  for (std::string_view item : SplitListSkipEmpty(row.UnlockPrefab)) {
    const std::int64_t cash = links.cash ? links.cash() : 0;
    std::optional<int32_t> id = ParseIntText(item);
    if (!id) {
      FW_ERROR("unlock {}: \"{}\" in its unlock list is not a number", row.Id, item);
      continue;
    }
    switch (static_cast<UnlockKind>(row.UnlockType)) {
      case UnlockKind::Building: Analytics("unlock_building", {cash, *id, scene, sceneTime}); break;
      case UnlockKind::NPC:
        if (links.addNewNpc) links.addNewNpc(*id); else NotBuilt("staff");
        Analytics("unlock_staff", {cash, *id, scene, sceneTime});
        break;
      case UnlockKind::RoleLvUp: {
        if (!_curRoleBase) {
          FW_ERROR("unlock {}: no upgrade row kept for its staff type", row.Id);
          break;
        }
        const int type = _curRoleBase->Type;
        if (!links.npcLevelUp) {
          NotBuilt("staff levels");
          break;
        }
        links.npcLevelUp(type);
        if (links.showLevelUpEffect) {
          // The player is addressed with index -1, so neither a count nor a tour is needed.
          if (type == kPlayerStaffType) {
            links.showLevelUpEffect(type, -1);
          } else if (links.npcCount) {
            const int count = links.npcCount(type);
            // Starts at 1 because character 0 is saved for the tour. With a count of 3, characters
            // 1 and 2 show the effect now and 0 shows it when the tour ends, or at once without a
            // tour hook.
            for (int i = 1; i < count; ++i) links.showLevelUpEffect(type, i);
            if (count > 0) {
              // Captures only the type and fetches the links again when it runs, because the pad
              // may be back in its pool by then.
              if (links.tourToNpc) links.tourToNpc(type, 0, [type] {
                auto& l = UnlockLinks::Current();
                if (l.showLevelUpEffect) l.showLevelUpEffect(type, 0);
              });
              else links.showLevelUpEffect(type, 0);
            }
          }
        } else {
          NotBuilt("level-up effects");
        }
        // Read after the level-up, so the event carries the level reached, or 0 without the hook.
        const int level = links.npcLevel ? links.npcLevel(type) : 0;
        Analytics("staff_level", {cash, type, scene, level, row.Cost, sceneTime});
        break;
      }
      case UnlockKind::BuildLvUp: {
        if (!_curBuildBase) {
          FW_ERROR("unlock {}: no upgrade row kept for its building", row.Id);
          break;
        }
        const int building = _curBuildBase->CookingID;
        const int cashier = _curBuildBase->ChasirID;
        if (!links.buildLevelUp) {
          NotBuilt("building levels");
          break;
        }
        links.buildLevelUp(building);
        // Copies the two ids instead of capturing the pad, which may be recycled before the tour
        // ends. With no tour hook the refresh runs straight away.
        auto refresh = [building, cashier] {
          auto& l = UnlockLinks::Current();
          if (!l.refreshBuildData) return NotBuilt("building data");
          l.refreshBuildData(building);
          l.refreshBuildData(cashier);
        };
        if (links.tourToBuilding) links.tourToBuilding(building, refresh);
        else refresh();
        const int level = links.buildingLevel ? links.buildingLevel(building) : 0;
        Analytics("building_level", {cash, building, level, scene, sceneTime});
        break;
      }
      default: break;
    }
  }
}

void UnLockModule::ReturnToPool() {
  // The pointer is still null when Init found neither pool name; the object is then deactivated
  // and not handed over for reuse.
  if (sPool != nullptr) {
    sPool->Recycle(&gameObject());
    return;
  }
  FW_ERROR("unlock pad {}: no pool \"{}\"; the pad is only hidden", ID, gameObject().name());
  gameObject().SetActive(false);
}

}  // namespace game
