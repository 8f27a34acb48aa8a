#pragma once
// The chef the user steers: moved by the joystick form, handed items by buildings through Take
// and Put, put to work by stations, re-skinned by the wardrobe, posed by side activities; plus the
// chase (net) and swatter modes.
#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "game/characters/role.h"

namespace engine {
class CharacterController;
}

namespace game {

class Player : public Role {
 public:
  static constexpr int kPlayerId = 10001;
  static constexpr float kActionLockSeconds = 1.33f;
  // Below this the chef has left the street's ground (its top is at 0).
  static constexpr float kFallLimitY = -2.0f;

  explicit Player(int id = kPlayerId);
  ~Player() override;

  engine::Handle<engine::Transform> LookCamera;
  bool InTrade = false;
  bool SpecialWorkState = false;
  engine::Vec3 oriPos;
  engine::Quat oriRotation;

  void PlayAction(const std::string& action, bool focus = false) override;
  void Init(engine::Transform* root, engine::Transform* cam) override;
  void Discard() override { ReCalcHeight(); }
  void OnLoadCompleted() override;
  void Take(IRoleBuilding& build) override;
  void Put(IRoleBuilding& build) override;
  void Destroy() override;
  void SetPosition(engine::Vec3 pos) override;
  void SetRotation(engine::Quat rotation) override;
  void SetForward(engine::Vec3 forward) override;
  bool CanCharged() override { return !IsMove && !ChargedManager && !_isCapturing; }
  void SetActiveAttach(bool active) override;
  bool KeepsPoseOnStop() const override { return SpecialWorkState; }
  void PickModel() override;

  void Move(engine::Vec2 dir);
  void BreakOffWork();
  // A last guard behind the street's edges: a chef below the ground is put back at the start point.
  void ReturnIfFallen();
  void Take(const ItemPtr& item);
  void SwitchModel(const std::string& newPrefabName);
  void SavePos(engine::Vec3 pos);
  void SwitchPos(engine::Vec3 endPos, bool needEffect);
  engine::Transform* GetFishingRodPoint() const { return _fishingRodPoint.Get(); }
  engine::Transform* ModelTransform() const { return _modelTransform.Get(); }
  void InitModel();

  // Chase and swatter modes.
  void StartCapture();
  void CatchThielf(IThiefTarget& thielf);
  void EndCatch();
  void EndCapture();
  void SetDeinsectization();
  void Deinsectization();
  void EndDeinsectization();
  bool IsCapturing() const { return _isCapturing; }
  bool IsDeinsectization() const { return _isDeinsectization; }
  bool IsCatching() const { return _isCatching; }
  bool IsCaptureAction() const { return _isCaptureAction; }
  void SetCatching(bool isCatching) { _isCatching = isCatching; }
  void SetCaptureStatus(bool capturing) { _isCapturing = capturing; }
  engine::GameObject* Net() const { return _net.Get(); }
  engine::GameObject* Swatter() const { return _swatter.Get(); }
  engine::GameObject* RepelEffect() const { return _repel_Effect.Get(); }

 private:
  bool AttachShown() const;
  void FindRodPoint();
  void PlaceInFront(engine::GameObject* tool);
  void StartActionLock(bool swing);
  void AfterTake(IRoleBuilding& build, int lastItemId);
  void TakePulse(int itemId);
  void PlaySceneSound(int id);

  engine::Handle<engine::CharacterController> _characterController;
  engine::Handle<engine::Transform> _modelTransform;
  bool _isCapturing = false;
  bool _isDeinsectization = false;
  bool _isCaptureAction = false;
  engine::Handle<engine::GameObject> _net;
  engine::Handle<engine::GameObject> _swatter;
  engine::Handle<engine::GameObject> _repel_Effect;
  bool _isCatching = false;
  int _lastTakeBuildingId = 0;
  double _lastTakeTimer = 0;
  int _lastPutBuildingId = 0;
  double _lastPutTimer = 0;
  engine::Handle<engine::Transform> _fishingRodPoint;
  int _lockTimer = 0;
};

}  // namespace game
