#pragma once
// The stage show: a band plays for the play row's Duration, viewers walk in one by one, two of
// them tip onto the stage's cash pile at half time, and the player may dance on the stage. The
// pile outlives the show: it is stored per scene and taken by standing in the stage's cash area.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/buildings/cash_register_pile.h"
#include "game/characters/viewer.h"
#include "game/world/trigger_area.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class TrrigerBehaiver;
class Viewer;

// The bundle value from the constant's text; anything but a whole number above 0 is logged and
// read as 50 (a bundle of 0 would divide by zero).
int ParValueOf(const std::string& constText);

// The stage's stored pile as it comes back (outside input): a count below 0 reads 0; the bundles
// shown are laid out as the register's counter wakes.
struct StoredStagePile {
  std::int64_t totalNum = 0;
  cash_pile::WakeLayout layout;
};
StoredStagePile ReadStoredStagePile(int stored, int parValue);

class StagePlay : public engine::Component, public IViewerStage, public ITriggerAreaOwner {
 public:
  static constexpr int kPlayId = 6;
  static constexpr int kConstParValue = 10;
  static constexpr int kDefaultParValue = 50;
  static constexpr const char* kFormName = "StagePlayUI";
  static constexpr const char* kCashPool = "Cash";
  static constexpr const char* kStoreSuffix = "_StagePlayCash";
  static constexpr float kLeaveStep = 0.2f;
  static constexpr float kBandHideDelay = 3.0f;
  static constexpr float kDanceStay = 0.5f;
  static constexpr float kSoundMin = 0.4f;

  StagePlay() = default;
  StagePlay(const StagePlay& other);

  std::vector<engine::Handle<engine::Transform>> ViewerPoints;
  engine::Handle<engine::Transform> StartPoint, PushPoint, DancePoint, StepDown, CashRoot;
  float NpcFreshInterval = 1.5f;
  float NpcLeaveInterval = 1.5f;
  engine::Handle<engine::GameObject> DanceCamera;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void GamePlayStart();
  void ShowDialog();
  void PushMoney(Viewer& viewer) override;
  void TriggerEnter(Role& role, engine::Transform& zone) override;
  void TriggerExit(Role& role, engine::Transform& zone) override;
  void TriggerStay(Role& role, engine::Transform& zone) override;
  void SerilizeItem();
  void DeserilizeItem();

  // The frame and physics-step work, callable by tests without colliders.
  void Tick(float dt);
  void DanceStay(float stepTime);
  void CashEnter();
  void CashStay(engine::Vec3 playerPos, float stepTime);
  void CashExit();

  bool Running() const { return _start; }
  bool Picked() const { return _startDropCash; }
  std::int64_t TotalNum() const { return _totalNum; }
  int MoneyParValue() const { return _moneyParValue; }
  int ShownBundles() const { return static_cast<int>(_cashList.size()); }
  int InFlight() const { return _inFlight; }
  cash_pile::Slot NextSlot() const { return {_currentHeight, _cashRow, _cashCol}; }
  const std::vector<int>& Watching() const { return ViewerList; }
  const std::vector<int>& Payers() const { return _needGo; }
  std::string StoreKey() const;
  TrrigerBehaiver* Pad() const { return _pad.Get(); }
  bool BandShown() const;

 private:
  void EndPlay();
  void GamePlayOver();
  void SpawnViewer();
  void PickPayers();
  void SendPayer();
  void SendAway(float dt);
  Viewer* ViewerOf(int sid) const;
  void RecalcHeight();
  void ReadParValue();
  void ClearPile();
  void StopCashSound();
  void CancelTimers();
  void Play(engine::Transform* at, const char* child, const char* state);

  engine::Handle<TrrigerBehaiver> _pad;
  engine::Handle<TriggerArea> _danceArea;
  engine::Handle<engine::GameObject> _performer;
  engine::Handle<engine::GameObject> _musicAnima;
  int _sceneId = 0;
  bool _pileRead = false;  // the stored pile is read at Start; until then there is nothing to write back

  bool _start = false;
  float _stayInterval = 0;
  float _clock = 0;
  float _spawnTimer = 0;
  int refreshViewerIndex = 0;
  std::vector<int> ViewerList;  // Sids of the viewers still watching
  std::vector<int> _needGo;     // Sids of the chosen payers, in sending order
  bool _startDropCash = false;
  bool _closing = false;
  float _payTimer = 0;
  float _elapseSeconds = 0;
  int _musicId = -1;

  std::int64_t _totalNum = 0;
  int _moneyParValue = kDefaultParValue;
  std::vector<engine::Handle<engine::GameObject>> _cashList;
  int _currentHeight = 0, _cashRow = 0, _cashCol = 0;
  int _inFlight = 0;  // bundles thrown and not yet landed; taking waits for 0
  std::int64_t _enterGold = 0;
  float _timerSound = 0;
  bool _isPlaySound = false;
  int _cashSoundId = -1;
  int _bandTimer = 0, _soundTimer = 0;
  int _bubbleId = -1;
};

void RegisterStagePlay();

}  // namespace game
