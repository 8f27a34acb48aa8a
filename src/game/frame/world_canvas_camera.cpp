/*
 * Looks up "UICamera" by name at each call, so a canvas keeps the camera, or null, found at that
 * moment until it is set again.
 */
#include "game/frame/world_canvas_camera.h"

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace game {

engine::Camera* WorldCanvasCamera() {
  engine::GameObject* ui = engine::GameObject::Find("UICamera");
  return ui ? ui->GetComponent<engine::Camera>() : nullptr;
}

void UseWorldCanvasCamera(engine::GameObject& owner) {
  if (auto* canvas = owner.GetComponentInChildren<engine::Canvas>(true)) canvas->worldCamera = WorldCanvasCamera();
}

}  // namespace game
