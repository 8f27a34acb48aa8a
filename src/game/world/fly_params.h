#pragma once
// One item flight: what moves, from where to where, how high the arc rises and who is called back.
#include <any>
#include <functional>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace game {

struct Item;

enum class FlyEase { Linear = 0 };

class FlyParams {
 public:
  int GetId() const { return _id; }
  void SetId(int id) { _id = id; }
  // Back to the state a record has when taken from the pool (see FlyManager::GetFlyParams).
  void Clear();

  int _id = 0;
  const Item* item = nullptr;  // identity only: at most one flight per item
  engine::Handle<engine::Transform> trans;
  engine::Handle<engine::Transform> start;
  engine::Vec3 startPos;
  engine::Handle<engine::Transform> end;
  engine::Vec3 endPos;
  float controllerYDif = 1.5f;
  std::function<void()> callBack;
  std::function<void()> startBack;
  float druation = 0;
  float height = 0;
  bool startHeightFollow = false;
  bool endHeightFollow = false;
  float delayDruation = 0;
  std::any UserData;
  FlyEase Ease = FlyEase::Linear;
  float delayTimer = 0;
  float timer = 0;
  bool success = false;
};

}  // namespace game
