#pragma once
// Canvases (where widgets draw and in which order), canvas groups (alpha and interaction of a
// subtree) and the raycaster that makes a canvas's widgets hittable.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/camera.h"

namespace engine {

class GameObject;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // A nested canvas with override sorting draws (and is hit) by its own sorting order; without it
  // it takes the order of the canvas it sits in.
  bool overrideSorting = false;
  int sortingOrder = 0;
  // The camera of camera and world canvases (none for overlay canvases). World canvases without
  // one are seen through the main camera.
  Handle<Camera> worldCamera;
  // Screen pixels per canvas unit; read on the root canvas only.
  float scaleFactor = 1;

  // No enabled canvas above this one.
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // The sorting order this canvas draws with (its own, or inherited as above).
  int EffectiveSortingOrder();
  // The nearest enabled canvas on `obj` or above it.
  static Canvas* Of(const GameObject& obj);
};

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Groups above this one no longer apply below it.
  bool ignoreParentGroups = false;

  // Product of the alphas of the enabled groups on `obj` and above it.
  static float EffectiveAlpha(const GameObject& obj);
  static bool AllowsInteraction(const GameObject& obj);
  static bool AllowsRaycasts(const GameObject& obj);
};

// Marks a canvas whose widgets take pointer hits. Each canvas needs its own, nested ones too.
class GraphicRaycaster : public Component {};

}  // namespace engine
