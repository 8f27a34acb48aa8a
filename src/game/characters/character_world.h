#pragma once
// What the characters call in the buildings and world services. Each piece is a narrow interface
// or hook; one that is not wired yet is skipped (a character without flights lands its items at
// once, one without a HUD manager works stations without a marker).
#include <functional>
#include <memory>
#include <string>

#include "engine/math.h"
#include "game/characters/carried_item.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Role;
class Player;

// The part of a building that takes from and gives to characters.
class IRoleBuilding {
 public:
  virtual ~IRoleBuilding() = default;
  virtual int BuildingId() const = 0;
  virtual int BuildingType() const = 0;
  virtual bool OnlyTakeOne() const = 0;
  virtual float TakeOrPutInterval() const = 0;
  // An item handed to the caller (its model now belongs to the caller), or null.
  virtual ItemPtr TakeItem() = 0;
  // True when the building accepted (and now owns) the item; onLanded runs when it has flown in.
  virtual bool PutItem(const ItemPtr& item, std::function<void()> onLanded) = 0;
  virtual void PutSound() = 0;
};

// A work station's occupancy, as a character sees it.
class IWorkStation {
 public:
  virtual ~IWorkStation() = default;
  virtual void ClearWorkStatus(Role& role, std::function<void()> callback) = 0;
};

// A character's world marker.
class IRoleHud {
 public:
  virtual ~IRoleHud() = default;
  virtual void SetWorkProgress(bool shown, float progress) = 0;
  virtual void SetWorkIcon(const std::string& name) = 0;
  virtual void Shut() = 0;
};

class IHudManager {
 public:
  virtual ~IHudManager() = default;
  virtual std::shared_ptr<IRoleHud> CreatePlayerHUD(engine::GameObject* owner) = 0;
  // A hired worker's marker: work icon and progress.
  virtual std::shared_ptr<IRoleHud> CreateNpcHUD(engine::GameObject* owner) = 0;
  virtual void AddHUD(engine::GameObject* owner, const std::shared_ptr<IRoleHud>& hud) = 0;
  virtual void RemoveHUD(const std::shared_ptr<IRoleHud>& hud, bool shut) = 0;
};

// One item flight: `trans` moves on an arc from startPos to `end` (raised by height when
// endHeightFollow), landing after druation seconds, when callBack runs once.
struct FlyRequest {
  engine::Transform* trans = nullptr;
  engine::Vec3 startPos;
  engine::Transform* end = nullptr;
  bool endHeightFollow = false;
  float height = 0;
  float controllerYDif = 2;
  float druation = 0;
  std::function<void()> callBack;
};

class IItemFlights {
 public:
  virtual ~IItemFlights() = default;
  // Replaces an earlier flight of the same item.
  virtual int AddFlyParam(FlyRequest request, const Item* item) = 0;
};

// The thief, as the player's net sees it.
class IThiefTarget {
 public:
  virtual ~IThiefTarget() = default;
  virtual engine::Transform* GetRoot() = 0;
  virtual void BeCatch() = 0;
};

enum class HandbookUnlock { UnlockImage, Get };

struct CharacterWorld {
  IItemFlights* flights = nullptr;
  IHudManager* huds = nullptr;
  // The scene's world object and its "StartPoint"; null without a current scene.
  std::function<engine::Transform*()> worldRoot;
  std::function<engine::Transform*()> startPoint;
  // A thief is in the scene and holds the stolen money.
  std::function<bool()> thiefHoldsMoney;
  std::function<void(engine::Transform* lookAt, engine::Transform* follow)> setNormalTarget;
  std::function<void(int audioId, const std::string& group)> playSound;
  std::function<void()> softHaptic;
  std::function<void(HandbookUnlock kind, int id)> handbookUnlock;
  std::function<bool()> haveInsecticide;
  // Arms the net's catching zone and the swatter's zone (built with the thief and the wave).
  std::function<void(engine::GameObject* net, Player& owner)> armNet;
  std::function<void(engine::GameObject* net)> disarmNet;
  std::function<void(engine::GameObject* swatter, Player& owner, bool enabled)> armSwatter;
  // Tutorial and guide steps after takes and puts (events, wine bucket, big fish).
  std::function<void(Player& player, IRoleBuilding& building, int lastItemId)> afterTake;
  std::function<void(Player& player, IRoleBuilding& building, bool bigFish)> afterPut;
  std::function<void(Player& player, const Item& item)> onPutAccepted;
  // The joystick form's view of the game.
  std::function<Player*()> currentPlayer;
  std::function<bool()> cameraAutoFollow;
  std::function<bool()> specialPlayRunning;
  std::function<bool()> detectiveAnimPlaying;

  // The hooks in use (tests swap their own in).
  static CharacterWorld& Current();
};

}  // namespace game
