#pragma once
// The special-play pad of the stage show, sunbathing and fireworks. Its first use is free; after
// each use it goes through a hidden pause and a visible cool-down, then it can be used again after
// a rewarded video. The pad only decides when its play may start: a use runs the start action the
// play installed (TrrigerSuccessAction) and sets TS_Work; the play then drives the pad with
// SetState and SetRootShow. Its state is stored per scene and pad type.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "game/bridge/ad_type.h"
#include "game/world/pad_widgets.h"
#include "game/world/trriger_data.h"

namespace engine {
class Collider;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class GameEventBase;

class TrrigerBehaiver : public engine::Component {
 public:
  using RewardCallback = PadRewardCallback;
  static constexpr float kDefaultInterval = 1.5f;

  TrrigerBehaiver() = default;
  TrrigerBehaiver(const TrrigerBehaiver& other)
      : engine::Component(other), TrrigerType(other.TrrigerType), TrrigerInterval(other.TrrigerInterval) {}

  game::TrrigerType TrrigerType = game::TrrigerType::SingerPlay;
  float TrrigerInterval = kDefaultInterval;
  std::function<void()> TrrigerEnterAction;  // a slot for the play; the pad never runs it
  std::function<void()> TrrigerSuccessAction;
  std::function<void()> TrrigerExitAction;  // likewise never run
  TrrigerData Data;
  // Asks for a rewarded video; unset: the advert object's. Tests script answers here.
  PadVideoHook showRewardedAd;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnApplicationPause(bool paused) override;

  void SetState(TrrigerState state);
  TrrigerState State() const { return static_cast<TrrigerState>(Data.State); }
  // Shows or hides "Root" and the collider; a sunbathing pad shows only by day, a fireworks pad
  // only at night. Hiding it under the player ends the player's visit.
  void SetRootShow(bool show);
  bool CanTrriger() const;
  bool CanPlay() const;
  void PlayVideo();
  void SerilizeItem();
  void DeserilizeItem();

  // The frame and physics-step work, callable by tests without colliders.
  void Tick(float dt);
  void PlayerEnter();
  void PlayerStay(float stepTime, bool capturing);
  void PlayerExit();

  // What the pad shows.
  bool RootShown() const;
  bool ColliderOn() const;
  float ProgressFill() const { return _bubble.fill; }
  const std::string& CountdownText() const { return _cdText; }
  bool CountdownShown() const { return _cdShown; }
  bool FreeIconShown() const { return _freeShown; }
  bool VideoIconShown() const { return _videoShown; }
  bool PlayerIn() const { return _playerIn; }
  float TimeLeft() const { return _interShowTime; }
  std::string StoreKey() const;

 private:
  void ReadRow();
  void RefreshState();
  void StartCountdown(float fullLength);
  void Act();
  void EndVisit();
  void ShowIcons(bool video, bool free, bool countdown);
  void FaceCamera();
  void VideoAnswered(PadVideoAnswer answer);
  void OnDayAndNightSwitch(const void* sender, const GameEventBase& e);
  ADType Placement() const;

  engine::Handle<engine::GameObject> _root;
  engine::Handle<engine::GameObject> _canvas;
  PadBubble _bubble;  // the fill, the not-enough mark and the icons; under "Root/TipsCanvas/Normal"
  engine::Handle<engine::Text> _cdTextWidget;
  engine::Handle<engine::Collider> _collider;

  bool _playerIn = false;
  float _timer = 0;
  float upDataTimer = 0;
  float _interShowTime = 0;
  float _interShowAllTime = 0;
  float _videoAllTimer = 0;
  PadStandSound _standSound;
  int _sceneId = 0;
  bool _subscribed = false;
  bool _awake = false;

  std::string _cdText;
  bool _cdShown = false;
  bool _freeShown = false;
  bool _videoShown = false;
};

void RegisterTrrigerBehaiver();

}  // namespace game
