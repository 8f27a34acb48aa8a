#pragma once
// The comment box of a street: a box and, next to it, a pad that opens the customer comments.
// Both stay hidden while the main tutorial runs and appear once it is over.
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace game {

class GameEventBase;

class CommentBuilding : public engine::Component {
 public:
  static constexpr const char* kForm = "CommentBoxUI";
  static constexpr int kPadName = 10009;

  void Start() override;
  void OnDestroy() override;

  bool IsUnlock() const { return _isUnlock; }
  // The pad's action: the comments screen, unless it is open already.
  static void OpenComments();

 private:
  void OnGuideCashing(const void* sender, const GameEventBase& e);
  void ShowObjects();

  bool _isUnlock = false;
  std::string _key = "Player.Comment";
  engine::Handle<engine::GameObject> _triggerPoint;
  engine::Handle<engine::GameObject> _box;
  bool _started = false;
};

}  // namespace game
