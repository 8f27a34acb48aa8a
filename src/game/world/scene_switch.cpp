/*
 * Keeps the gate's object, its stored open flag and its guide bubble in step. Awake restores the
 * flag from Global's cache and shows or hides the object, the enable and disable callbacks make
 * and remove the bubble, and SetSwitch changes flag, object and cache together. OnTriggerEnter
 * filters out everything but a free player, then closes the gate before it announces the switch.
 */
#include "game/world/scene_switch.h"

#include <string>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/characters/player.h"
#include "game/frame/custom_event_type.h"
#include "game/frame/game.h"
#include "game/frame/layer_tools.h"
#include "game/frame/procedures.h"
#include "game/frame/world_canvas_camera.h"
#include "game/progress/global.h"
#include "game/progress/guide_manager.h"
#include "game/world/camera_manager.h"
#include "game/world/scene.h"
#include "game/world/scene_links.h"
#include "game/world/world_links.h"

namespace game {
namespace {

// The scene id is part of the key so that each scene stores its own gate: scene 1 uses
// "1_SceneSwitch".
std::string SwitchKey(int sceneId) { return std::to_string(sceneId) + "_SceneSwitch"; }

}  // namespace

// Without a live Scene the id is 0, and the state is read and stored under "0_SceneSwitch".
int SceneSwitch::SceneIdOfGate() const { return _scene ? _scene->SceneId : 0; }

void SceneSwitch::Awake() {
  _game = CurrentGame();
  // The cast gives null when the current scene is of another type; the other methods then work
  // without a scene.
  _scene = _game ? dynamic_cast<Scene*>(_game->GetScene()) : nullptr;
  if (_scene) _scene->SceneSwitch = &gameObject();
  // A gate with nothing stored yet starts closed.
  _switch = Global::Instance().GetBoolCache(SwitchKey(SceneIdOfGate()), false);
  gameObject().SetActive(_switch);
}

void SceneSwitch::OnEnable() {
  bubbleId = GuideManager::Instance().CreateBubble(&transform(), kGuideIcon, [] { return true; }, 0, nullptr);
}

void SceneSwitch::OnDisable() {
  // -1 means there is no bubble, so disabling twice does not destroy one twice.
  if (bubbleId == -1) return;
  GuideManager::Instance().DestroyBubble(bubbleId);
  bubbleId = -1;
}

// The gate's label reads in the player's view: it keeps the camera's turn from its first showing.
void SceneSwitch::Start() {
  engine::Canvas* canvas = gameObject().GetComponentInChildren<engine::Canvas>(true);
  if (!canvas) return;
  UseWorldCanvasCamera(gameObject());
  engine::Camera* main = CameraManager::Instance().MainCamera.Get();
  if (!main) main = engine::Camera::main();
  if (main) canvas->transform().SetRotation(main->transform().rotation());
}

void SceneSwitch::SetSwitch(bool on) {
  _switch = on;
  gameObject().SetActive(on);
  Global::Instance().SetBoolCache(SwitchKey(SceneIdOfGate()), on);
}

void SceneSwitch::OnTriggerEnter(engine::Collider& other) {
  if (other.IsDestroyed() || other.gameObject().layer() != LayerTools::Player()) return;
  auto& world = WorldLinks::Current();
  // roleOf may be unset, and the cast rejects roles other than the player.
  auto* player = dynamic_cast<Player*>(world.roleOf ? world.roleOf(other.gameObject()) : nullptr);
  // A player who is capturing leaves the gate open and can enter it again later.
  if (!player || player->IsCapturing() || !_switch) return;
  _switch = false;
  SetSwitch(false);
  // The key is stored with this spelling, so code that reads it must use the same one.
  Global::Instance().SetBoolCache("SceneTrriger", true);
  auto& links = SceneLinks::Current();
  // The closed state and the flag are stored before the event and the form go out, so whatever
  // answers them reads the new state.
  links.fireQueued(static_cast<int>(CustomEventType::SceneSwitchTrri));
  links.openForm("SceneSwitchUI", "Top", SwitchSceneID);
}

}  // namespace game
