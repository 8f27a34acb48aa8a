/*
 * Runs the wine bucket as a saved state machine: collect the needed goods, count down the brew,
 * offer the wine, then wait until the next recipe may start. DiscardItem fills the needs and
 * starts the clock, Tick ends it, SetTradeArea lays out the pad, and TakeWine moves on to the
 * waiting state, from which ReMake needs WS_WineOnTable. State changes go through SetState, which
 * updates the HUD and saves, so _needRes and _leftTime must be right before it is called. The
 * tutorial steps run alongside, kept as a number in Global.
 */
#include "game/activities/wine_bucket.h"

#include <algorithm>
#include <set>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/json/json.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/transform.h"
#include "framework/core/framework.h"
#include "framework/data_table/data_table_service.h"
#include "game/characters/carried_item.h"
#include "game/characters/player.h"
#include "game/characters/role.h"
#include "game/data/activity_readers.h"
#include "game/data/activity_rows.h"
#include "game/progress/game_play_links.h"
#include "game/progress/global.h"
#include "game/frame/simple_pool.h"
#include "game/world/fly_manager.h"
#include "game/world/hud.h"
#include "game/world/hud_manager.h"
#include "game/progress/guide_manager.h"
#include "game/world/live_scene.h"
#include "game/world/play_links.h"
#include "game/world/trade_area.h"

namespace game {

namespace {
constexpr int kTutorialFrom = 999;
constexpr int kGuideFirst = 1000, kGuideGrape = 1001, kGuideBarley = 1002, kGuideWine = 1004, kGuideServe = 1005;
constexpr int kGrapeFarmType = 101005, kBarleyFarmType = 101006;
constexpr float kPadDelay = 0.05f;
constexpr const char* kReadyIcon = "Icon/pelm_jiutong";

bool ValidState(int s) { return s >= 1 && s <= 5; }
}  // namespace

// Reads the whole list or nothing: one bad entry, or an empty array, gives nullopt, so a recipe is
// never restored in part. For example, an entry with ItemId 5, NeedNum 3 and Num 1 reads as one
// good of three delivered, while NeedNum 0 rejects the list.
std::optional<std::vector<WineRes>> WineNeedsFromJson(const std::string& text,
                                                      const std::function<bool(int)>& knownItem) {
  std::optional<engine::json::Json> j = engine::json::Parse(text, "wine bucket needs");
  if (!j || !j->is_array() || j->empty()) return std::nullopt;
  std::vector<WineRes> needs;
  for (const auto& n : *j) {
    if (!n.is_object()) return std::nullopt;
    auto field = [&n](const char* name) -> std::optional<int> {
      auto it = n.find(name);
      int value = 0;
      if (it == n.end() || !it->is_number_integer() || !engine::json::FromJson(*it, value)) return std::nullopt;
      return value;
    };
    auto id = field("ItemId"), need = field("NeedNum"), num = field("Num");
    // An unset knownItem skips the item check but not the number checks.
    if (!id || !need || !num || *need < 1 || *num < 0 || (knownItem && !knownItem(*id))) {
      LOG_ERROR("wine bucket: stored need {} is not an item's need", engine::json::Dump(n));
      return std::nullopt;
    }
    needs.push_back({*id, *need, *num});
  }
  return needs;
}

// The field names must match those WineNeedsFromJson looks up, or stored needs stop reading.
std::string WineNeedsToJson(const std::vector<WineRes>& needs) {
  engine::json::Json arr = engine::json::Json::array();
  for (const WineRes& n : needs) arr.push_back({{"ItemId", n.ItemId}, {"NeedNum", n.NeedNum}, {"Num", n.Num}});
  return engine::json::Dump(arr);
}

// Each scene has its own keys, so buckets in different scenes do not share progress. Changing the
// text would orphan what players have stored.
std::string WineBucket::StateKey(int sceneId) { return "Pelmora.WineBucket.State." + std::to_string(sceneId); }
std::string WineBucket::LeftTimeKey(int sceneId) { return "Pelmora.WineBucket.LeftTime." + std::to_string(sceneId); }
std::string WineBucket::NeedResKey(int sceneId) { return "Pelmora.WineBucket.NeedRes." + std::to_string(sceneId); }

// Without the hook, any positive id counts as an item.
bool WineBucket::Known(int itemId) const { return knownItem ? knownItem(itemId) : itemId > 0; }

// Restores the saved state before anything is shown, then re-enters it so that the HUD, board and
// pad agree with it.
void WineBucket::Start() {
  if (_started) return;
  _started = true;
  _sceneId = Global::Instance().CurrentSceneId();
  engine::GameObject& go = gameObject();
  if (engine::Transform* fat = go.transform().Find("Fat")) _animator = fat->gameObject().GetComponent<engine::Animator>();
  if (engine::Transform* t = go.transform().Find("CleanPai")) _waitBoard = &t->gameObject();
  if (engine::Transform* t = go.transform().Find("BeerBox")) _beerBox = &t->gameObject();
  _endPoint = go.transform().Find("EndPoint");
  _tradePoint = FindPlayChild(go, "TradePoint");
  DeserilizeItem();
  _timer = 0;
  _hud = HUDManager::Instance().CreateWineMakingHUD(&go);
  if (_hud) {
    // Needed here because ReMake returns early when stored needs exist, and would then leave the
    // HUD without its state.
    _hud->SetState(static_cast<int>(_state));
    if (!_needRes.empty()) ShowNeeds();
  }
  // Chosen before the switch, because ReMake may fill _needRes. Needs are loaded only in
  // WS_NEED_RES, so a brewing or finished bucket gets the closed lid.
  const char* lid = _needRes.empty() ? "Fat_Closed" : "Fat_Opened";
  switch (_state) {
    // Draws a recipe only if no needs were restored; otherwise the half-filled order goes on.
    case WineState::WS_NEED_RES: ReMake(); break;
    case WineState::WS_CLOCK_COUNT:
    case WineState::WS_GOT_WINE: SetState(_state); SetTradeArea(); break;
    default: SetState(_state); break;
  }
  PlayLid(lid);
  Global& profile = Global::Instance();
  // ReMake has already run by now, but it treats 999 as tutorial too, so the first order is the
  // reduced one.
  if (profile.WineGuideStep() == kTutorialFrom) {
    GuideManager::Instance().SendGuideStepEvent(GuideStep::GS_MAKE_WINE_0);
    profile.SetWineGuideStep(kGuideFirst);
  }
  ShowNewGuideStep();
  // After a restart with no wine on a kitchen, nothing may be left to end the wait, so the bucket
  // moves on by itself. An unset hook counts as no wine.
  if (_state == WineState::WS_WAIT_MAKING && !(wineOnAnyKitchen && wineOnAnyKitchen())) {
    _steps.After(kEmptyTablesWait, [this] {
      // The state may have changed during the delay.
      if (_state != WineState::WS_WAIT_MAKING) return;
      // ReMake refuses WS_WAIT_MAKING, so the state has to change first.
      SetState(WineState::WS_WineOnTable);
      ReMake();
    });
  }
}

// Outside input: a state outside 1-5 or needs that do not read start a new recipe.
void WineBucket::DeserilizeItem() {
  Global& profile = Global::Instance();
  const int state = profile.GetIntCache(StateKey(_sceneId), 1);
  _leftTime = profile.GetIntCache(LeftTimeKey(_sceneId), kDefaultLeftTime);
  _needRes.clear();
  if (!ValidState(state)) {
    LOG_ERROR("wine bucket: stored state {} is not a state; a new recipe", state);
    _state = WineState::WS_NEED_RES;
    return;
  }
  _state = static_cast<WineState>(state);
  // The other states do not use the needs, so the stored text is left unread.
  if (_state != WineState::WS_NEED_RES) return;
  const std::string text = profile.GetStringCache(NeedResKey(_sceneId), "");
  if (text.empty()) return;
  auto known = [this](int id) { return Known(id); };
  // Known is passed as the item check, so an order for an item that no longer exists is dropped as
  // a whole.
  if (auto needs = WineNeedsFromJson(text, known)) _needRes = std::move(*needs);
  else LOG_ERROR("wine bucket: stored needs '{}' do not read; a new recipe", text);
}

void WineBucket::SerilizeItem() {
  Global& profile = Global::Instance();
  profile.SetIntCache(StateKey(_sceneId), static_cast<int>(_state));
  // An empty list leaves the older text in the cache; DeserilizeItem looks at that text only in
  // WS_NEED_RES.
  if (!_needRes.empty()) profile.SetStringCache(NeedResKey(_sceneId), WineNeedsToJson(_needRes));
  profile.SetIntCache(LeftTimeKey(_sceneId), _leftTime);
}

void WineBucket::PlayAction(const std::string& stateName) { PlayLid(stateName); }

void WineBucket::PlayLid(const std::string& stateName) {
  if (engine::Animator* a = _animator.Get()) a->Play(stateName);
}

// Starts a new order, but only from WS_WineOnTable or from a WS_NEED_RES without needs, so an
// order in progress cannot be overwritten. If no recipe can be drawn, the state stays as it is.
void WineBucket::ReMake() {
  const bool allowed =
      _state == WineState::WS_WineOnTable || (_state == WineState::WS_NEED_RES && _needRes.empty());
  if (!allowed) return;
  const TBMakewine* row = nullptr;
  // The hook, when set, replaces the random draw from the table.
  if (drawRecipe) {
    row = drawRecipe();
  } else if (auto* tables = fw::Framework::Get<fw::DataTableService>()) {
    if (const auto* table = tables->GetDataTable<TBMakewine>()) row = DrawWineRecipe(*table, engine::Engine::Current().random());
  }
  if (!row) {
    LOG_ERROR("wine bucket: no wine recipe to draw");
    return;
  }
  std::mt19937& rng = engine::Engine::Current().random();
  std::optional<std::vector<WineNeed>> drawn = DrawWineOrder(*row, rng);
  if (!drawn) return;
  std::vector<WineRes> needs;
  // The first brew under the tutorial asks one of each item, so each supply farm is visited once.
  const bool tutorial = Global::Instance().WineGuideStep() >= kTutorialFrom;
  std::set<int> seen;
  for (const WineNeed& n : *drawn) {
    if (tutorial) {
      // Repeats are dropped and counts become 1: a draw of item 7 three times over two entries and
      // item 9 four times asks for one 7 and one 9.
      if (seen.insert(n.itemId).second) needs.push_back({n.itemId, 1, 0});
    } else {
      needs.push_back({n.itemId, n.count, 0});
    }
  }
  // Needs and time are set before SetState, which saves them together with the new state.
  _needRes = std::move(needs);
  _leftTime = WineTimeLimit(*row);
  SetState(WineState::WS_NEED_RES);
  ShowNeeds();
}

void WineBucket::ShowNeeds() {
  if (!_hud) return;
  std::vector<HUDWineMaking::NeedRow> rows;
  for (const WineRes& n : _needRes) rows.push_back({n.ItemId, n.Num, n.NeedNum});
  _hud->SetWineRes(rows);
}

void WineBucket::SetState(WineState state) {
  _state = state;
  if (_hud) {
    _hud->SetState(static_cast<int>(state));
    // Shows the full time at once; Tick would first update it a second later.
    if (state == WineState::WS_CLOCK_COUNT) _hud->SetLeftTime(_leftTime);
  }
  const bool waiting = state == WineState::WS_WAIT_MAKING || state == WineState::WS_WineOnTable;
  if (engine::GameObject* board = _waitBoard.Get()) board->SetActive(waiting);
  // Saving on each change means a restart resumes in the state last entered.
  SerilizeItem();
}

void WineBucket::SetStateWineOnTable() { SetState(WineState::WS_WineOnTable); }

void WineBucket::OnTriggerEnter(engine::Collider& other) {
  if (_state != WineState::WS_NEED_RES) return;
  Player* player = LivePlayer();
  engine::Transform* root = player ? player->GetRoot() : nullptr;
  // Accepts the player's root or anything below it, since the collider may sit on a child object.
  if (!root || (&other.gameObject().transform() != root && !other.transform().IsChildOf(*root))) return;
  DiscardItem(*player);
}

// Moves the needed goods from the role into the bucket and returns how many. With A, B, A carried
// and one A still needed, the last A goes in, B is not asked for, and the first A stays because
// the need is now full.
int WineBucket::DiscardItem(Role& role) {
  if (_state != WineState::WS_NEED_RES) return 0;
  std::vector<ItemPtr>& items = role.GetAllItems();
  int dropped = 0;
  // Runs from the end, so erasing an entry does not shift those still to be visited.
  for (size_t i = items.size(); i-- > 0;) {
    // A copy of the pointer, which keeps the item alive after it is erased from the list.
    ItemPtr item = items[i];
    if (!item) continue;
    auto need = std::find_if(_needRes.begin(), _needRes.end(), [&](const WineRes& n) { return n.ItemId == item->ItemId; });
    if (need == _needRes.end() || need->Full()) continue;
    ++need->Num;
    ++dropped;
    if (_hud) _hud->RefreshResText({need->ItemId, need->Num, need->NeedNum});
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    FlyIn(role, item);
  }
  if (dropped > 0) {
    SerilizeItem();
    // Runs while the state is still WS_NEED_RES; the switch to brewing follows below.
    GuideAfterDrop();
    const bool full = std::all_of(_needRes.begin(), _needRes.end(), [](const WineRes& n) { return n.Full(); });
    if (full) {
      // Must precede SetTradeArea, which reads _state to choose the pad's terms.
      SetState(WineState::WS_CLOCK_COUNT);
      PlayLid("Fat_Close");
      SetTradeArea();
    }
  }
  // Closes the gaps that taken goods leave in the carried stack.
  role.ReCalcHeight();
  return dropped;
}

void WineBucket::GuideAfterDrop() {
  const int step = Global::Instance().WineGuideStep();
  if (step == kGuideGrape) {
    const bool full = std::all_of(_needRes.begin(), _needRes.end(), [](const WineRes& n) { return n.Full(); });
    // With all goods in, 1001 jumps by 3 to 1004 and skips the barley trip; otherwise it goes to
    // 1002.
    FinishCurrentGuideStep(full ? 3 : 1);
    ShowNewGuideStep();
    if (full) GuideManager::Instance().SendGuideStepEvent(GuideStep::GS_MAKE_WINE_1);
  } else if (step > kGuideFirst && step < kGuideWine) {
    FinishCurrentGuideStep(1);
    ShowNewGuideStep();
    GuideManager::Instance().SendGuideStepEvent(GuideStep::GS_MAKE_WINE_2);
  }
}

// Must run before ShowNewGuideStep, which overwrites the arrow id; the old arrow could then no
// longer be removed.
void WineBucket::FinishCurrentGuideStep(int addstep) {
  GuideManager::Instance().DestroyArrow(WineBucketGuideArrowId);
  WineBucketGuideArrowId = -1;
  Global& profile = Global::Instance();
  profile.SetWineGuideStep(profile.WineGuideStep() + addstep);
}

void WineBucket::ShowNewGuideStep(std::function<bool()> hide) {
  const int step = Global::Instance().WineGuideStep();
  // Below 1000 no bucket tutorial is running, and an inactive bucket shows no arrow.
  if (step < kGuideFirst || !gameObject().activeInHierarchy()) return;
  if (std::optional<engine::Vec3> point = GuideManager::Instance().GetGuildPoint(step))
    WineBucketGuideArrowId = GuideManager::Instance().CreateArrow(*point, std::move(hide));
}

// Advances only when the farm fits the step: grapes take 1000 to 1001, barley takes 1002 to 1003.
// Other farms change nothing.
void WineBucket::AfterTake(int buildingType) {
  const int step = Global::Instance().WineGuideStep();
  if ((step == kGuideFirst && buildingType == kGrapeFarmType) || (step == kGuideBarley && buildingType == kBarleyFarmType)) {
    FinishCurrentGuideStep(1);
    ShowNewGuideStep();
  }
}

void WineBucket::WineServed() {
  if (Global::Instance().WineGuideStep() != kGuideServe) return;
  FinishCurrentGuideStep(1);
  // Overwrites the 1006 just written. A step of 0 lies below the tutorial range, so later orders
  // use their full counts.
  Global::Instance().SetWineGuideStep(0);
  GuideManager::Instance().SendGuideStepEvent(GuideStep::GS_MAKE_WINE_5);
}

// The dropped good flies into the bucket and goes back to its pool on landing; without an end
// point it goes at once.
void WineBucket::FlyIn(Role& role, const ItemPtr& item) {
  engine::Transform* end = _endPoint.Get();
  engine::GameObject* go = item->go.Get();
  if (!end || !go) {
    role.DestroyItem(item);
    return;
  }
  // Detached before the start position is read, so the carrier no longer moves the good during its
  // flight.
  go->transform().SetParent(nullptr, true);
  std::unique_ptr<FlyParams> fly = FlyManager::GetFlyParams();
  fly->trans = &go->transform();
  fly->startPos = go->transform().position();
  fly->end = end;
  fly->endPos = end->position();
  fly->controllerYDif = 1;
  fly->druation = 0.5f;
  fly->delayDruation = 0;
  // The role may be gone when the good lands, so the callback tests this token before touching the
  // pointer, and otherwise destroys the object itself.
  std::weak_ptr<const int> life = role.LifeToken();
  Role* owner = &role;
  fly->callBack = [life, owner, item] {
    if (!life.expired()) owner->DestroyItem(item);
    else if (engine::GameObject* left = item->go.Get()) engine::Destroy(left);
  };
  FlyManager::Instance().AddFlyParam(std::move(fly), item.get());
}

void WineBucket::Update() { Tick(static_cast<float>(engine::Time::deltaTime())); }

void WineBucket::Tick(float dt) {
  if (_state != WineState::WS_CLOCK_COUNT) return;
  _timer += dt;
  if (_timer < 1) return;
  _timer -= 1;
  --_leftTime;
  if (_hud) _hud->SetLeftTime(_leftTime);
  if (_leftTime <= 0) {
    SetState(WineState::WS_GOT_WINE);
    SetTradeArea();
  }
}

// Replaces the pad to fit the current state: an early pad while the brew runs, a ready one once it
// is done.
void WineBucket::SetTradeArea() {
  // Drops the delayed set-up of an earlier pad, which would otherwise run on after its
  // replacement.
  _steps.Clear();
  if (engine::GameObject* old = _tradeArea.Get()) {
    if (TradeArea* area = old->GetComponent<TradeArea>()) area->Destroy();
    else if (SPool* pool = SimplePool::Instance().GetPool(TradeArea::kPool)) pool->Recycle(old);
  }
  _tradeArea = nullptr;
  engine::Transform* parent = _tradePoint.Get();
  if (!parent) return;
  const bool ready = _state == WineState::WS_GOT_WINE;
  if (engine::GameObject* box = _beerBox.Get()) box->SetActive(ready);
  TradeTerms terms;
  terms.itemId = kWineItem;
  // Taking the wine early costs a video, except for the very first brew; finished wine needs none.
  terms.isNeedVideo = !ready && !Global::Instance().FirstMakeWine();
  if (ready) terms.iconName = kReadyIcon;
  SPool* pool = SimplePool::Instance().GetPool(TradeArea::kPool);
  engine::GameObject* pad = pool ? pool->Spawn(true) : nullptr;
  if (!pad) {
    LOG_ERROR("wine bucket: the pool \"{}\" gives no pad; the wine cannot be taken", TradeArea::kPool);
    return;
  }
  pad->transform().SetParent(parent, false);
  pad->transform().SetLocalPosition({});
  pad->transform().SetLocalRotation(engine::Quat::Identity());
  pad->transform().SetLocalScale({1, 1, 1});
  _tradeArea = pad;
  // A handle and not a pointer, because the pad may be destroyed during the delay.
  engine::Handle<engine::GameObject> held(pad);
  _steps.After(kPadDelay, [this, held, terms] {
    engine::GameObject* go = held.Get();
    auto& links = GamePlayLinks::Current();
    if (!go || !links.initTradePad) return;
    links.initTradePad(*go, terms, [this](engine::GameObject* box) { TakeWine(box); });
    // Cleared only once a pad has really been set up. The terms were copied before, so the first
    // brew's pad keeps its free offer.
    Global::Instance().SetFirstMakeWine(false);
  });
}

// Can be reached from the running clock as well as from the finished wine; the state change at the
// end stops Tick in either case.
void WineBucket::TakeWine(engine::GameObject* box) {
  engine::GameObject* model = _beerBox.Get();
  if (box && model) {
    // The box takes the model's local pose under the same parent, and the model is then hidden, so
    // the box appears in its place.
    box->transform().SetParent(&transform(), false);
    box->transform().SetLocalPosition(model->transform().localPosition());
    box->transform().SetLocalRotation(model->transform().localRotation());
    box->transform().SetLocalScale(model->transform().localScale());
  }
  if (model) model->SetActive(false);
  if (Global::Instance().WineGuideStep() == kGuideWine) {
    FinishCurrentGuideStep(1);
    // Step 1005 points to where the wine is served; the function passed decides when its arrow
    // hides.
    ShowNewGuideStep([] { return CutKitchenWorkedByPlayer(); });
    GuideManager::Instance().SendGuideStepEvent(GuideStep::GS_MAKE_WINE_3);
  }
  // Reset before SetState, so the finished brew's time is not saved with the waiting state.
  _leftTime = kDefaultLeftTime;
  _timer = 0;
  _needRes.clear();
  _tradeArea = nullptr;
  SetState(WineState::WS_WAIT_MAKING);
}

void WineBucket::OnApplicationPause(bool paused) {
  // Tick does not save the seconds it counts, so a pause is where a running clock is stored.
  if (paused && _started) SerilizeItem();
}

void WineBucket::OnDisable() {
  if (!_started) return;
  // Keeps the pad set-up and the empty-table wait from firing on a disabled bucket.
  _steps.Clear();
  SerilizeItem();
  if (_hud) HUDManager::Instance().RemoveHUD(_hud, true);
  _hud = nullptr;
}

}  // namespace game
