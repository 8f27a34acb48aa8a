#pragma once
// One insect of a grasshopper wave: flies in a straight line to its landing point, sits there, and
// is swatted (three hit points; one swat kills with insecticide). A flying grasshopper is immune.
#include "engine/component.h"
#include "engine/object.h"

namespace game {

class GrasshopperTargetPoint;

class Grasshopper : public engine::Component {
 public:
  static constexpr const char* kPool = "Grasshopper";
  int Hp = 3;
  float speed = 5;
  bool IsFlying = true;

  void Init();
  // Frees the old point; the caller marks the new point as taken.
  void SetTarget(GrasshopperTargetPoint* targetPoint);
  GrasshopperTargetPoint* Target() const { return _targetPoint.Get(); }
  void MoveToTarget();
  void OnHit(int hitPoint);
  void ShowModel();
  void HideModels();

  void Update() override;
  // One frame of flight (tests drive it without the engine loop).
  void Fly(float dt);

 private:
  engine::Handle<GrasshopperTargetPoint> _targetPoint;
  bool _moving = false;
};

}  // namespace game
