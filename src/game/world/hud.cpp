/*
 * Keeps pooled canvases floating above their owners and fills in their contents. Initialize takes
 * a canvas from the pool and finds its children by path; Update then places it Height above the
 * owner and turns it with the camera, and Shut gives it back under the same pool name. Objects are
 * held as handles and fetched at each use, so a missing canvas or child is skipped. Drawing goes
 * through the hooks in WorldLinks.
 */
#include "game/world/hud.h"

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/engine.h"
#include "game/characters/character_tables.h"
#include "game/frame/time_utils.h"
#include "game/world/camera_manager.h"
#include "game/world/hud_manager.h"
#include "game/world/world_links.h"

namespace game {
namespace {
// A null root gives null, so lookups can follow a failed spawn without a check of their own.
engine::GameObject* Child(engine::GameObject* root, const char* path) {
  if (!root) return nullptr;
  engine::Transform* t = root->transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}
}  // namespace

engine::GameObject* HUD::TakeCanvas(const std::string& pool) {
  engine::GameObject* go = WorldLinks::Current().spawn(pool, true);
  GO = go;
  if (go) go->transform().SetParent(&HUDManager::GetHUDRoot()->transform(), false);
  return go;
}

// GO is cleared afterwards, so a second Shut finds nothing to recycle.
void HUD::ReturnCanvas(const std::string& pool) {
  if (engine::GameObject* go = GO.Get()) WorldLinks::Current().recycle(pool, go);
  GO = nullptr;
}

// The derived classes here call this last, so the callback gets a HUD whose canvas and children
// are already looked up, and may change the camera chosen here.
void HUD::Initialize(const std::function<void(HUD&)>& callback) {
  _lastPos = {};
  NeedRemove = false;
  MainCamera = CameraManager::Instance().MainCamera;
  if (callback) callback(*this);
}

void HUD::Update(float) {
  engine::GameObject* owner = Owner.Get();
  engine::GameObject* canvas = GO.Get();
  if (!owner || !canvas) return;
  engine::Vec3 p = owner->transform().position();
  p.y += Height;
  // The position is written only when the target has moved, but the rotation is copied at every
  // update, since the camera can turn while the owner stands still.
  if (!engine::NearlyEqual(p, _lastPos, 1e-5f)) {
    canvas->transform().SetPosition(p);
    _lastPos = p;
  }
  if (engine::Camera* cam = MainCamera.Get()) canvas->transform().SetRotation(cam->transform().rotation());
}

void HUDWorker::Initialize(const std::function<void(HUD&)>& callback) {
  engine::GameObject* canvas = TakeCanvas(PoolName());
  work = Child(canvas, "work");
  _workIcon = Child(canvas, "work/workIcon");
  _workCharged = Child(canvas, "work/Img_Charged");
  if (engine::GameObject* w = work.Get()) w->SetActive(true);
  SetWorkProgress(false, 0);
  HUD::Initialize(callback);
}

void HUDWorker::Shut() { ReturnCanvas(PoolName()); }

// Hiding is done by alpha with the object left active; when hidden, the fill keeps its last value.
void HUDWorker::SetWorkProgress(bool active, float t) {
  engine::GameObject* w = work.Get();
  if (!w) return;
  auto& links = WorldLinks::Current();
  links.setAlpha(*w, active ? 1.0f : 0.0f);
  if (active)
    if (engine::GameObject* charged = _workCharged.Get()) links.setFill(*charged, t);
}

void HUDWorker::SetWorkIcon(const std::string& name) {
  engine::GameObject* icon = _workIcon.Get();
  // The name is remembered only once an icon exists, so a call made without one does not block a
  // later call with the same name.
  if (!icon || name == _workIconName) return;
  _workIconName = name;
  WorldLinks::Current().setSprite(*icon, "Hud/" + name);
}

void HUDCapacity::Initialize(const std::function<void(HUD&)>& callback) {
  AssetName = "CapacityCanvas";
  engine::GameObject* canvas = TakeCanvas(AssetName);
  _content = Child(canvas, "content");
  _capacity = Child(canvas, "content/capacity");
  SetActive(false);  // hidden until the shelf shows it
  HUD::Initialize(callback);
}

void HUDCapacity::Shut() { ReturnCanvas(AssetName); }

void HUDCapacity::SetCapacity(int cur, int max, float height) {
  // Only stored here; the canvas moves to the new height at the next Update.
  Height = height;
  if (engine::GameObject* text = _capacity.Get())
    WorldLinks::Current().setText(*text, std::to_string(cur) + "/" + std::to_string(max));
}

void HUDCapacity::SetActive(bool active) {
  if (engine::GameObject* c = _content.Get()) WorldLinks::Current().setAlpha(*c, active ? 1.0f : 0.0f);
}

void HUDWineMaking::Initialize(const std::function<void(HUD&)>& callback) {
  AssetName = "WineMakingCanvas";
  engine::GameObject* canvas = TakeCanvas(AssetName);
  _needRes = Child(canvas, "needRes");
  _rowTemplate = Child(canvas, "needRes/item");
  _rows = Child(canvas, "needRes/content");
  _gotWine = Child(canvas, "gotWine");
  _time = Child(canvas, "time");
  _timeLabel = Child(canvas, "time/Text");
  if (engine::GameObject* t = _rowTemplate.Get()) t->SetActive(false);
  _state = 0;
  ClearRows();
  SetState(0);
  HUD::Initialize(callback);
}

void HUDWineMaking::Shut() {
  // Rows were added under the pooled canvas, so they must be destroyed before it goes back, or its
  // next user would get them.
  ClearRows();
  ReturnCanvas(AssetName);
}

void HUDWineMaking::ClearRows() {
  for (auto& [id, row] : _rowsById)
    if (engine::GameObject* go = row.Get()) engine::Destroy(go);
  _rowsById.clear();
  _rowTexts.clear();
}

void HUDWineMaking::SetState(int state) {
  auto show = [](const engine::Handle<engine::GameObject>& h, bool on) {
    if (engine::GameObject* go = h.Get()) go->SetActive(on);
  };
  show(_needRes, state == 1);
  show(_time, state == 2);
  show(_gotWine, state == 3);
  // Only the step from needs to countdown drops the rows; leaving state 1 for 0 or 3 hides them
  // and keeps their texts.
  if (_state == 1 && state == 2) ClearRows();
  _state = state;
}

void HUDWineMaking::SetWineRes(const std::vector<NeedRow>& needs) {
  ClearRows();
  engine::GameObject* templ = _rowTemplate.Get();
  engine::GameObject* parent = _rows.Get();
  for (const NeedRow& need : needs) {
    if (_rowTexts.count(need.itemId)) continue;  // one row per item
    // The empty entry has to exist first, because RefreshResText ignores items it does not know;
    // it also keeps the text readable through RowText when no row object can be made.
    _rowTexts[need.itemId] = "";
    if (templ && parent) {
      engine::GameObject* row = engine::Instantiate(*templ, &parent->transform());
      // The template was switched off in Initialize, so its copy has to be switched on.
      row->SetActive(true);
      _rowsById[need.itemId] = row;
      if (engine::GameObject* icon = Child(row, "icon")) {
        const TBItemBase* item = CharacterData().Item(need.itemId);
        if (item && !item->Icon.empty() && WorldLinks::Current().setSprite)
          WorldLinks::Current().setSprite(*icon, "Icon/" + item->Icon);
      }
    }
    RefreshResText(need);
  }
}

void HUDWineMaking::RefreshResText(const NeedRow& need) {
  auto it = _rowTexts.find(need.itemId);
  if (it == _rowTexts.end()) return;
  it->second = std::to_string(need.num) + "/" + std::to_string(need.needNum);
  auto row = _rowsById.find(need.itemId);
  engine::GameObject* label = row == _rowsById.end() ? nullptr : Child(row->second.Get(), "Text");
  if (label && WorldLinks::Current().setText) WorldLinks::Current().setText(*label, it->second);
}

void HUDWineMaking::SetLeftTime(int seconds) {
  // The text is kept even when there is no label to show it.
  _timeText = TimeUtils::FormatTime(static_cast<float>(seconds));
  if (engine::GameObject* label = _timeLabel.Get(); label && WorldLinks::Current().setText)
    WorldLinks::Current().setText(*label, _timeText);
}

std::string HUDWineMaking::RowText(int itemId) const {
  auto it = _rowTexts.find(itemId);
  return it == _rowTexts.end() ? std::string() : it->second;
}

}  // namespace game
