/*
 * Runs the tutorial's steps and draws the guide markers. The step number lives in the Global
 * profile: ShowGuide reads it and puts up that step's marker, and GuideStepEnd removes the marker,
 * raises the number and shows the next. Game events drive both, and other events add or remove
 * arrows and bubbles by id. Markers wait in two maps, `arrows` and `iFTs`, which OnUpdate walks to
 * switch each one between its sign and its edge arrow. Subscriptions last from OnOpen to OnClose.
 */
#include "game/ui/guide_ui_form.h"

#include <span>

#include "engine/game_object.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/transform.h"
#include "engine/ui/raycast.h"
#include "game/buildings/cash_register.h"
#include "game/buildings/dining_table.h"
#include "game/buildings/fishing_farm.h"
#include "game/buildings/kitchen.h"
#include "game/buildings/sit_point.h"
#include "game/characters/character_world.h"
#include "game/data/activity_readers.h"
#include "game/frame/event_extension.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/load_image_tool.h"
#include "game/frame/procedures.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/progress/progress_tables.h"
#include "game/world/camera_manager.h"
#include "game/world/scene.h"
#include "game/world/trigger_area.h"
#include "kit/tween/tweens.h"

namespace game {

// Steps 0 and 1 both wait for an unlock. A number outside 0 to 9 has no ending event, and the
// empty result compares unequal to every event type.
std::optional<CustomEventType> StepEndingEvent(int step) {
  switch (step) {
    case 0:
    case 1: return CustomEventType::Unlock;
    case 2: return CustomEventType::GuideFishing;
    case 3: return CustomEventType::GuideTakeFishing;
    case 4: return CustomEventType::GuidePutFishing;
    case 5: return CustomEventType::GuideCook;
    case 6: return CustomEventType::GuideEatEnd;
    case 7: return CustomEventType::GuideClean;
    case 8: return CustomEventType::GuideCashing;
    case 9: return CustomEventType::GuideTakeMoney;
    default: return std::nullopt;
  }
}

namespace {

constexpr int kMainSteerRows = 9;

// Null when the child is missing or carries no RectTransform.
engine::RectTransform* ChildRect(engine::Transform& root, const char* name) {
  engine::Transform* t = root.Find(name);
  return t ? t->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

// A missing template gives null instead of a copy, and the marker then simply lacks that widget.
// The copy is switched on whatever state the template is in.
engine::RectTransform* CopyUnder(engine::RectTransform* prefab, engine::Transform& parent) {
  if (!prefab) return nullptr;
  engine::GameObject* copy = engine::Instantiate(prefab->gameObject(), &parent);
  copy->SetActive(true);
  return copy->GetComponent<engine::RectTransform>();
}

void SetActive(engine::Handle<engine::RectTransform>& rect, bool on) {
  // The state is compared first because the update calls this for each marker on every frame, and
  // mostly nothing changes.
  if (rect && rect->gameObject().activeSelf() != on) rect->gameObject().SetActive(on);
}

// A building's work zone: the first of its child paths that carries a trigger area.
template <class B>
TriggerArea* WorkZone(engine::Transform* root, std::span<const char* const> zonePaths) {
  B* building = root ? root->gameObject().GetComponentInChildren<B>(true) : nullptr;
  if (!building) return nullptr;
  for (const char* path : zonePaths)
    if (engine::Transform* zone = building->transform().Find(path))
      if (auto* area = zone->gameObject().GetComponent<TriggerArea>()) return area;
  return nullptr;
}

// The player's zone flag on the first building of its kind in the loaded scene; false (the sign
// shows) when the scene lacks the building or the zone.
template <class B>
bool PlayerInZone(engine::Transform* root, std::span<const char* const> zonePaths) {
  // The building is searched for again at each call. The hide conditions can therefore outlive a
  // building or a scene root without holding a stale pointer.
  TriggerArea* area = WorkZone<B>(root, zonePaths);
  return area && area->InArea;
}

// Logs once as the step is shown. PlayerInZone stays silent about the same lack, since it is asked
// again and again while the marker is on screen.
template <class B>
void CheckZone(engine::Transform* root, const char* kind, std::span<const char* const> zonePaths) {
  if (!WorkZone<B>(root, zonePaths))
    LOG_ERROR("tutorial: the scene has no {} with a work zone \"{}\"; its marker's sign stays shown", kind,
              zonePaths.front());
}

constexpr const char* kPierZone[] = {"WorkPoint"};
// A kitchen's wok zone sits on "wok/trigger", or, on kitchens without a separate wok, on its work
// point.
constexpr const char* kKitchenZone[] = {"wok/trigger", "WorkPoint"};
constexpr const char* kRegisterZone[] = {"WorkPoint"};

}  // namespace

void GuideUIForm::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  rectTrans = gameObject().GetComponent<engine::RectTransform>();
  // The four templates are found by name among the form's children, so renaming one in the content
  // loses its markers. A missing one is logged, and the form still opens.
  arrowPrefab = ChildRect(transform(), "arrow");
  targetSignPrefab = ChildRect(transform(), "targetSign");
  imageArrowPrefab = ChildRect(transform(), "ImageArrow");
  imageSignPrefab = ChildRect(transform(), "ImageSign");
  if (!arrowPrefab || !targetSignPrefab || !imageArrowPrefab || !imageSignPrefab)
    LOG_ERROR("GuideUIForm: marker templates \"arrow\", \"targetSign\", \"ImageArrow\", \"ImageSign\" are not all there");
}

// The one list of events and handlers, walked by OnOpen to subscribe and by OnClose to
// unsubscribe. A handler added here is therefore also taken off again; one subscribed elsewhere
// would not be.
template <class Fn>
void GuideUIForm::ForEachEvent(Fn&& fn) {
  fn(CustomEventType::Unlock, &GuideUIForm::OnUnlock);
  for (CustomEventType t : {CustomEventType::GuideFishing, CustomEventType::GuideTakeFishing,
                            CustomEventType::GuidePutFishing, CustomEventType::GuideCook, CustomEventType::GuideEatEnd,
                            CustomEventType::GuideClean, CustomEventType::GuideCashing,
                            CustomEventType::GuideTakeMoney})
    fn(t, &GuideUIForm::OnGuideStepEnd);
  fn(CustomEventType::GuideFishingADD, &GuideUIForm::OnGuideFishingADD);
  fn(CustomEventType::CreateBubble, &GuideUIForm::OnCreateBubble);
  fn(CustomEventType::RemoveBubble, &GuideUIForm::OnRemoveBubble);
  fn(CustomEventType::CreateArrow, &GuideUIForm::OnCreateArrow);
  fn(CustomEventType::RemoveArrow, &GuideUIForm::OnRemoveArrow);
  fn(CustomEventType::ShowGuild, &GuideUIForm::OnShowGuild);
  fn(CustomEventType::OpenMainUI, &GuideUIForm::OnOpenMainUI);
  fn(CustomEventType::ChangeScene, &GuideUIForm::OnChangeScene);
}

void GuideUIForm::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  _pageCanvas = gameObject().GetComponent<engine::Canvas>();
  engine::Canvas* root = _pageCanvas ? _pageCanvas->rootCanvas() : nullptr;
  canvas = root;
  // This is the canvas's own camera, used to turn screen points into positions on the form. The
  // camera that looks at the world is fetched separately in OnUpdate.
  _camera = root ? root->worldCamera.Get() : nullptr;
  engine::RectTransform* rootRect = root ? root->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  // Without a root canvas rectangle the form's own one gives the area. The bounds of the edge
  // arrows come from this size, which is read only here, at opening.
  if (!rootRect) rootRect = rectTrans.Get();
  area = rootRect ? rootRect->size() : engine::Vec2{};
  // A game that was set earlier is kept.
  if (!_game) _game = CurrentGame();
  const ProgressTables& tables = Tables();
  size_t rows = tables.steer ? tables.steer->GetAllRows().size() : 0;
  if (rows < kMainSteerRows)
    LOG_ERROR("tutorial: the Steer table has {} rows, the main tutorial needs its first {}; steps without a row show no marker",
              rows, kMainSteerRows);
  ForEachEvent([this](CustomEventType t, EventExtension::Member<GuideUIForm> m) {
    EventExtension::Subscribe(GameEntry::Event(), t, this, m);
  });
}

void GuideUIForm::OnClose(bool isShutdown, const fw::UserData& userData) {
  // The markers go before the base class closes the form, and no marker is left in the maps for a
  // later opening.
  DestroyAll();
  ForEachEvent([this](CustomEventType t, EventExtension::Member<GuideUIForm> m) {
    EventExtension::Unsubscribe(GameEntry::Event(), t, this, m);
  });
  UGuiForm::OnClose(isShutdown, userData);
}

Scene* GuideUIForm::CurrentScene() const {
  // The kept game wins over the current one. The result is null when there is no game or its scene
  // is of another kind.
  Game* game = _game ? _game : CurrentGame();
  return game ? dynamic_cast<Scene*>(game->GetScene()) : nullptr;
}

engine::Transform* GuideUIForm::SceneRoot() const {
  // An override replaces the scene's root for all building searches, so these then need no running
  // Scene.
  if (_rootOverride) return _rootOverride.Get();
  Scene* scene = CurrentScene();
  return scene ? scene->Root() : nullptr;
}

std::optional<engine::Vec3> GuideUIForm::SteerPoint(int step) const {
  // A point needs a row position for the step, a loaded table and a readable point at that row. If
  // one of them fails, the log names the step and the caller puts up no marker; an unknown
  // position is logged as row 0.
  std::optional<size_t> position = MainTutorialSteerPosition(step);
  const ProgressTables& tables = Tables();
  std::optional<engine::Vec3> point;
  if (position && tables.steer) point = SteerPointAt(*tables.steer, *position);
  if (!point) LOG_ERROR("tutorial step {}: no point in the Steer table at row {}; no marker", step, position ? *position : 0);
  return point;
}

void GuideUIForm::SendStep(int analyticsStep) {
  Game* game = _game ? _game : CurrentGame();
  Global& profile = Global::Instance();
  // Without a game the report still goes out, with scene 0 and time 0.
  profile.Host().SendNewbieGuide(analyticsStep, profile.Cash(), game ? game->SceneId() : 0,
                                 game ? static_cast<float>(game->GameTime) : 0.0f);
}

void GuideUIForm::MakeStepMarker(engine::Vec3 point, MarkerCondition hide, float delay, bool tour) {
  // A loading screen that ends while the step is already shown shows it again: one marker.
  RemoveArrow(kTutorialMarkerId);
  std::shared_ptr<ArrowForTargetPos> marker = CreatArrow(point, std::move(hide), delay);
  newPlayerGuide = marker;
  if (tour) {
    // With an override the camera tour goes there and the scene is not asked.
    if (_tourOverride) _tourOverride(point, kTourHold);
    else if (Scene* scene = CurrentScene()) scene->StartAutoCameraFollow(point, nullptr, nullptr, false, kTourHold);
    else LOG_ERROR("tutorial: no live scene for the camera tour");
  }
  // From here on OnUpdate draws the marker and RemoveArrow can find it under the tutorial's id.
  RegisterArrow(kTutorialMarkerId, marker);
}

// The point comes from a dirty seat of the first dining table found, not from the Steer table. The
// step itself goes on without a marker when there is no such seat, since its end depends on the
// event alone.
void GuideUIForm::ShowCleanStep() {
  engine::Transform* root = SceneRoot();
  DiningTable* table = root ? root->gameObject().GetComponentInChildren<DiningTable>(true) : nullptr;
  if (!table) LOG_ERROR("tutorial: the scene has no dining table; the cleaning step waits without a marker");
  const SitPoint* seat = table ? table->GetDirtySit() : nullptr;
  if (!seat || !seat->EatTransform) return;  // waits for the clean without a marker
  engine::Vec3 point = seat->EatTransform->position() + engine::Vec3{0, kSeatMarkerHeight, 0};
  engine::Handle<DiningTable> tableHandle(table);
  int index = table->GetIndexBySitPoint(seat);
  // The condition keeps a handle and the seat's index and looks the state up at every ask. The
  // sign hides while the seat is both dirty and busy; when the table or the state is gone the
  // answer is false and the sign stays shown.
  MakeStepMarker(point, [tableHandle, index] {
    DiningTable* t = tableHandle.Get();
    SitPointState* s = t ? t->GetSitPointState(index) : nullptr;
    return s && s->State == CleanState::CS_DIRTY && s->IsBusy;
  }, 0, false);
}

// Shows the step stored in the profile and can be called again for the same step, because
// MakeStepMarker replaces the old marker. A number below 0 or past kLastStep shows and reports
// nothing.
void GuideUIForm::ShowGuide() {
  int step = Global::Instance().GuideStape();
  if (step > kLastStep || step < 0) return;
  engine::Transform* root = SceneRoot();
  // Looks up the point first, so a step without one gets neither a marker nor a camera tour.
  auto marker = [&](MarkerCondition hide, float delay, bool tour) {
    if (std::optional<engine::Vec3> p = SteerPoint(step)) MakeStepMarker(*p, std::move(hide), delay, tour);
  };
  // A hide condition that is always true keeps the sign off, so steps 0 and 1 show only the edge
  // arrow while the target is out of view. A null condition does the opposite: the sign is never
  // hidden by it.
  auto always = [] { return true; };
  switch (step) {
    case 0:
    case 1: marker(always, 0, true); break;
    case 2:
      CheckZone<FishingFarm>(root, "fishing pier", kPierZone);
      marker([this] { return PlayerInZone<FishingFarm>(SceneRoot(), kPierZone); }, 0, false);
      break;
    // The sign holds back for kTakeSignDelay seconds; the edge arrow does not wait for it.
    case 3: marker(nullptr, kTakeSignDelay, false); break;
    case 4: marker(nullptr, 0, false); break;
    case 5:
      CheckZone<Kitchen>(root, "kitchen", kKitchenZone);
      marker([this] { return PlayerInZone<Kitchen>(SceneRoot(), kKitchenZone); }, 0, false);
      break;
    case 6: break;  // the guest eats; nothing to point at
    case 7: ShowCleanStep(); break;
    case 8:
      CheckZone<CashRigster>(root, "cash register", kRegisterZone);
      marker([this] { return PlayerInZone<CashRigster>(SceneRoot(), kRegisterZone); }, 0, false);
      break;
    case 9: marker(nullptr, 0, false); break;
  }
  // Step 9 reports nothing: its number went out when step 8 ended.
  if (step <= 8) SendStep(step + 1);
}

// Moves the tutorial on by one step. The old number is read before it is raised, as the extra
// report depends on it. Ending step 8 removes its marker, sends 10, stores 9 and shows step 9,
// which sends nothing more. After the last step the number still rises, which is what stops the
// handlers from acting later.
void GuideUIForm::GuideStepEnd() {
  RemoveArrow(kTutorialMarkerId);
  Global& profile = Global::Instance();
  int step = profile.GuideStape();
  if (step == 8) SendStep(10);
  profile.SetGuideStape(step + 1);
  if (step + 1 <= kLastStep) ShowGuide();
}

void GuideUIForm::OnUnlock(const void*, const GameEventBase&) {
  if (Global::Instance().GuideStape() <= kLastStep) GuideStepEnd();
}

void GuideUIForm::OnGuideStepEnd(const void*, const GameEventBase& e) {
  // Only the event a step waits for ends it: a repeated one (two takes in a frame) must not skip
  // the next step, and the register's late checkout event must not count past the last.
  if (StepEndingEvent(Global::Instance().GuideStape()) != e.EventType()) return;
  // The tween that raises the marker is stopped before GuideStepEnd destroys that marker.
  if (_tweenerCore.IsPlaying()) _tweenerCore.Kill(false);
  _tweenerCore = {};
  GuideStepEnd();
}

void GuideUIForm::OnGuideFishingADD(const void*, const GameEventBase&) {
  // The raise belongs to step 3 and needs its marker; at other times the event is ignored.
  if (Global::Instance().GuideStape() != 3 || !newPlayerGuide) return;
  // The tween holds the marker weakly, so it does not keep a removed one alive. Once the marker is
  // gone the getter gives 0 and the setter does nothing.
  std::weak_ptr<ArrowForTargetPos> weak = newPlayerGuide;
  // Only the height of the world point changes. UpdateArrow reads that point every frame, so the
  // sign rises with it.
  float to = newPlayerGuide->targetPos.y + kRaiseHeight;
  _tweenerCore = kit::To(
      [weak] {
        auto m = weak.lock();
        return m ? m->targetPos.y : 0.0f;
      },
      [weak](float y) {
        if (auto m = weak.lock()) m->targetPos.y = y;
      },
      to, kRaiseSeconds);
}

void GuideUIForm::OnShowGuild(const void*, const GameEventBase&) { ShowGuide(); }

void GuideUIForm::OnOpenMainUI(const void*, const GameEventBase& e) {
  // The event carries five rectangles as parameters 0 to 4, stored in the same order.
  for (int i = 0; i < 5; ++i) _mainRects[static_cast<size_t>(i)] = e.GetStructParam<engine::Rect>(i);
}

// Markers point at places and objects of the scene being left, so none is carried over.
void GuideUIForm::OnChangeScene(const void*, const GameEventBase&) { DestroyAll(); }

// ---- markers --------------------------------------------------------------------------------

std::shared_ptr<ArrowForTargetPos> GuideUIForm::CreatArrow(engine::Vec3 point, MarkerCondition hide, float delay) {
  // Both copies become children of this form. The caller must register the returned marker:
  // OnUpdate moves only what is in `arrows`, and an unregistered pair would stay where it was
  // made.
  engine::RectTransform* edge = CopyUnder(arrowPrefab.Get(), transform());
  engine::RectTransform* sign = CopyUnder(targetSignPrefab.Get(), transform());
  if (sign && _camera) {
    engine::Vec3 s = _camera->WorldToScreenPoint(point);
    sign->SetAnchoredPosition({s.x, s.y});
  }
  return std::make_shared<ArrowForTargetPos>(point, edge, sign, std::move(hide), delay);
}

std::shared_ptr<ImageForTarget> GuideUIForm::CreatImageForTarget(engine::Transform* target, const std::string& icon,
                                                                 float duration, MarkerCondition hide) {
  engine::RectTransform* edge = CopyUnder(imageArrowPrefab.Get(), transform());
  engine::RectTransform* sign = CopyUnder(imageSignPrefab.Get(), transform());
  auto bubble = std::make_shared<ImageForTarget>(target, edge, sign, duration);
  // Null when the copy, the child or its Image is missing, so each use below can be skipped on its
  // own.
  auto image = [](engine::RectTransform* r, const char* path) -> engine::Image* {
    engine::Transform* t = r ? r->transform().Find(path) : nullptr;
    return t ? t->gameObject().GetComponent<engine::Image>() : nullptr;
  };
  // A duration of 0 means no countdown: _progress stays empty and UpdateBubble leaves the fill
  // alone. The countdown image is looked for on the edge arrow, not on the sign.
  if (duration > 0) {
    bubble->_progress = image(edge, "red");
    if (bubble->_progress) bubble->_progress->fillAmount = 0;
  }
  if (hide) bubble->HideCondition = std::move(hide);
  // An empty icon name leaves the picture of the template in place.
  if (!icon.empty()) {
    if (engine::Image* i = image(edge, "Image")) LoadImageTool::LoadImage(i, icon, false);
    if (engine::Image* i = image(sign, "Image")) LoadImageTool::LoadImage(i, icon, false);
  }
  // PlaceEdgeArrow moves this child to the side of the arrow that faces the screen's border.
  // Without it the arrow is still placed.
  if (edge) bubble->posTrans = edge->transform().Find("pop");
  return bubble;
}

void GuideUIForm::RegisterArrow(int id, std::shared_ptr<ArrowForTargetPos> arrow) {
  auto it = arrows.find(id);
  if (it != arrows.end()) {
    // Never two markers under one id: the older one would be left on screen for good.
    LOG_ERROR("guide markers: arrow {} registered twice; the older one is removed", id);
    it->second->Destroy();
  }
  arrows[id] = std::move(arrow);
}

// An unknown id is ignored, so callers may remove without checking first.
void GuideUIForm::RemoveArrow(int id) {
  auto it = arrows.find(id);
  if (it == arrows.end()) return;
  it->second->Destroy();
  // Without this the shared pointer would keep the destroyed marker alive, and OnGuideFishingADD
  // would start to raise it.
  if (newPlayerGuide == it->second) newPlayerGuide.reset();
  arrows.erase(it);
}

void GuideUIForm::RemoveBubble(int id) {
  auto it = iFTs.find(id);
  if (it == iFTs.end()) return;
  // The local pointer keeps the bubble alive while it leaves the map, so Destroy runs on an object
  // that is no longer listed.
  std::shared_ptr<ImageForTarget> bubble = it->second;
  iFTs.erase(it);
  bubble->Destroy();
}

// Destroy must run before the maps are cleared: dropping the shared pointers alone would leave the
// widget copies on the form.
void GuideUIForm::DestroyAll() {
  for (auto& [id, a] : arrows) a->Destroy();
  arrows.clear();
  newPlayerGuide.reset();
  for (auto& [id, b] : iFTs) b->Destroy();
  iFTs.clear();
}

void GuideUIForm::OnCreateBubble(const void*, const GameEventBase& e) {
  // The sender must pass six parameters in this order: id, target, icon name, hide condition for
  // the sign, duration in seconds, hide condition for the edge arrow.
  int id = e.GetStructParam<int>(0);
  auto target = e.GetStructParam<engine::Handle<engine::Transform>>(1);
  auto icon = e.GetStructParam<std::string>(2);
  auto hide = e.GetStructParam<MarkerCondition>(3);
  float duration = e.GetStructParam<float>(4);
  auto arrowHide = e.GetStructParam<MarkerCondition>(5);
  std::shared_ptr<ImageForTarget> bubble = CreatImageForTarget(target.Get(), icon, duration, std::move(hide));
  bubble->HideArrowCondition = std::move(arrowHide);
  auto it = iFTs.find(id);
  if (it != iFTs.end()) {
    LOG_ERROR("guide markers: bubble {} registered twice; the older one is removed", id);
    // Replacing the map entry would only drop the pointer, so the older bubble's widgets are
    // destroyed by hand first.
    it->second->Destroy();
  }
  iFTs[id] = std::move(bubble);
}

void GuideUIForm::OnRemoveBubble(const void*, const GameEventBase& e) { RemoveBubble(e.GetStructParam<int>(0)); }

void GuideUIForm::OnCreateArrow(const void*, const GameEventBase& e) {
  int id = e.GetStructParam<int>(0);
  engine::Vec3 point = e.GetStructParam<engine::Vec3>(1);
  // Arrows made by event have no delay. Sending an id that is already in use replaces its arrow.
  RegisterArrow(id, CreatArrow(point, e.GetStructParam<MarkerCondition>(2), 0));
}

void GuideUIForm::OnRemoveArrow(const void*, const GameEventBase& e) { RemoveArrow(e.GetStructParam<int>(0)); }

// ---- drawing --------------------------------------------------------------------------------

bool GuideUIForm::ToLocal(const engine::Camera& cam, engine::Vec3 world, engine::Vec2& local) const {
  if (!rectTrans) return false;
  engine::Vec3 s = cam.WorldToScreenPoint(world);
  return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rectTrans, {s.x, s.y}, _camera.Get(),
                                                                          local);
}

engine::Vec2 GuideUIForm::PlaceEdgeArrow(const engine::Camera& cam, engine::Vec3 world, engine::RectTransform& edge,
                                         float mx, float my, engine::Transform* pointer) const {
  engine::Vec3 s = markers::EdgeScreenPoint(cam, world);
  engine::Vec2 local{};
  if (rectTrans)
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rectTrans, {s.x, s.y}, _camera.Get(), local);
  // Moves the origin from the middle of the area to its lower left corner, where the bounds start.
  // In an area of 1920 x 1080 the local point (-960, -540) becomes (0, 0).
  local = local + area * 0.5f;
  markers::Bounds bounds = markers::GetRectInCanvas(area, edge.size(), mx, my);
  // The pointer's present position goes in and is written back afterwards, because GetTipPosInRect
  // changes nothing for a point strictly inside the bounds.
  engine::Vec3 tip = pointer ? pointer->localPosition() : engine::Vec3{};
  engine::Vec2 p = markers::GetTipPosInRect(local, bounds, pointer ? &tip : nullptr);
  if (pointer) pointer->SetLocalPosition(tip);
  edge.SetAnchoredPosition(p);
  return p;
}

void GuideUIForm::UpdateArrow(ArrowForTargetPos& a, const engine::Camera& cam, float dt) {
  // A marker whose arrow copy is gone is skipped whole, its sign included.
  if (!a.arrow) return;
  bool inScreen = markers::IsInScreen(cam, a.targetPos);
  // The delay runs down on screen and off. With a delay of 1 and frames of 0.25 seconds the sign
  // is held back for three frames and may show on the fourth.
  if (a.delayTime > 0) a.delayTime -= dt;
  SetActive(a.arrow, !inScreen);
  if (inScreen) {
    // The condition is asked afresh each frame, so a sign comes back as soon as its condition
    // turns false.
    bool hidden = Ask(a.HideCondition) || a.delayTime > 0;
    SetActive(a.targetSign, !hidden);
    engine::Vec2 local;
    if (!hidden && a.targetSign && ToLocal(cam, a.targetPos, local)) a.targetSign->SetAnchoredPosition(local);
    return;
  }
  SetActive(a.targetSign, false);
  PlaceEdgeArrow(cam, a.targetPos, *a.arrow, static_cast<float>(targeArrowOffSetX),
                 static_cast<float>(targetArrowOffSetY), nullptr);
  // The present angle is handed in because GetArrowAngle returns it unchanged when no ground lies
  // under the screen's centre.
  float current = a.arrow->transform().localEulerAngles().z;
  a.arrow->transform().SetLocalEulerAngles({0, 0, markers::GetArrowAngle(cam, a.targetPos, current)});
}

void GuideUIForm::UpdateBubble(ImageForTarget& b, const engine::Camera& cam, float dt) {
  // When the followed object is gone the bubble is no longer updated, and its widgets keep their
  // last state until RemoveBubble or DestroyAll takes them away.
  if (!b.arrow || !b.targetTrans) return;
  engine::Vec3 world = b.targetTrans->position();
  bool inScreen = markers::IsInScreen(cam, world);
  bool hideArrow = Ask(b.HideArrowCondition);
  // HideArrowCondition concerns the edge arrow alone and HideCondition the sign alone, so one can
  // be hidden while the other still shows.
  SetActive(b.arrow, !inScreen && !hideArrow);
  if (inScreen) {
    bool hidden = Ask(b.HideCondition);
    SetActive(b.targetSign, !hidden);
    engine::Vec2 local;
    if (!hidden && b.targetSign && ToLocal(cam, world, local)) b.targetSign->SetAnchoredPosition(local);
  } else {
    SetActive(b.targetSign, false);
    PlaceEdgeArrow(cam, world, *b.arrow, static_cast<float>(targetSignOffSetX), static_cast<float>(targetSignOffSetY),
                   b.posTrans.Get());
  }
  if (b.Duration > 0 && b._progress) {
    // The countdown runs whether the target is in view or not, and the cap keeps the fill at 1 at
    // most: 2 seconds of a duration of 8 fill 0.25. A full countdown does not remove the bubble
    // here.
    b._timer = std::min(b._timer + dt, b.Duration);
    b._progress->fillAmount = b._timer / b.Duration;
  }
}

void GuideUIForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  if (!canvas) return;
  auto& findPlayer = CharacterWorld::Current().currentPlayer;
  // No markers are updated until there is a way to find the player and a player is found. The
  // canvas also keeps its state until then.
  if (!findPlayer || !findPlayer()) return;
  bool playing = GamePlayManager::Instance().IsPlaying();
  // The canvas must be on exactly when no play is running, so equal flags mean that it has to be
  // switched.
  if (_pageCanvas && _pageCanvas->enabled() == playing) _pageCanvas->SetEnabled(!playing);
  // Returning here also pauses the sign delays and the bubble countdowns for as long as the play
  // lasts.
  if (playing) return;
  engine::Camera* cam = CameraManager::Instance().MainCamera.Get();
  if (!cam) return;
  float dt = static_cast<float>(elapseSeconds);
  // A hide condition may remove markers; walk copies.
  std::vector<std::shared_ptr<ArrowForTargetPos>> arrowList;
  // The copied pointers also keep each marker alive to the end of its own update, even if it has
  // been removed from the map meanwhile.
  for (auto& [id, a] : arrows) arrowList.push_back(a);
  for (auto& a : arrowList) UpdateArrow(*a, *cam, dt);
  std::vector<std::shared_ptr<ImageForTarget>> bubbleList;
  for (auto& [id, b] : iFTs) bubbleList.push_back(b);
  for (auto& b : bubbleList) UpdateBubble(*b, *cam, dt);
}

void RegisterGuideUIForm() {
  auto& r = engine::ComponentRegistry::Instance();
  // A repeated call leaves the first registration alone. Only the edge margins are set from
  // content; the templates are found by name in OnInit.
  if (r.Find("GuideUIForm")) return;
  r.Register<GuideUIForm>("GuideUIForm")
      .Inherit<UGuiForm>()
      .Field("targeArrowOffSetX", &GuideUIForm::targeArrowOffSetX)
      .Field("targetArrowOffSetY", &GuideUIForm::targetArrowOffSetY)
      .Field("targetSignOffSetX", &GuideUIForm::targetSignOffSetX)
      .Field("targetSignOffSetY", &GuideUIForm::targetSignOffSetY);
}

}  // namespace game
