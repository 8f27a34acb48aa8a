#pragma once
// The wine bucket: it asks for ingredients drawn from a recipe, takes the matching goods the chef
// walks in with, brews for the recipe's time and hands the wine box (item 1009) out on a pay pad;
// once the box is on the cutting kitchen's shelf and served, a new recipe is drawn. Its state,
// time left and needs are stored per scene at every change and at pause and scene end; a stored
// record that does not make sense starts a new recipe (logged).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "game/characters/carried_item.h"
#include "game/activities/play_steps.h"
#include "game/progress/play_activity.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class HUDWineMaking;
class Role;
struct TBMakewine;

enum class WineState { WS_NEED_RES = 1, WS_CLOCK_COUNT = 2, WS_GOT_WINE = 3, WS_WAIT_MAKING = 4, WS_WineOnTable = 5 };

struct WineRes {
  int ItemId = 0;
  int NeedNum = 0;
  int Num = 0;
  bool Full() const { return Num >= NeedNum; }
  bool operator==(const WineRes&) const = default;
};

// The stored needs text: a JSON array of {"ItemId","NeedNum","Num"}; none (logged) when it is not
// such an array, names an item `knownItem` rejects or holds a count below 1.
std::optional<std::vector<WineRes>> WineNeedsFromJson(const std::string& text,
                                                      const std::function<bool(int)>& knownItem);
std::string WineNeedsToJson(const std::vector<WineRes>& needs);

class WineBucket : public engine::Component, public IPlayActivity {
 public:
  static constexpr int kWineItem = 1009;
  static constexpr int kDefaultLeftTime = 1800;
  static constexpr float kEmptyTablesWait = 60;

  WineBucket() = default;
  WineBucket(const WineBucket& other) : engine::Component(other) {}

  // The recipe draw; unset: a uniform row of the "Makewine" table. Tests pin it here.
  std::function<const TBMakewine*()> drawRecipe;
  // Whether an item id is in the item table; unset: any id above 0.
  std::function<bool(int)> knownItem;
  // Whether any unlocked kitchen still holds wine; unset: none does.
  std::function<bool()> wineOnAnyKitchen;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnTriggerEnter(engine::Collider& other) override;

  void PlayAction(const std::string& stateName) override;
  void ReMake();
  void SetState(WineState state);
  void SetStateWineOnTable();
  // Drops the carried goods that fill a need, top of the stack first; the count dropped.
  int DiscardItem(Role& role);
  void Tick(float dt);
  // The pad handed the box out.
  void TakeWine(engine::GameObject* box);

  // The wine tutorial: the arrow of its step goes, the step advances by `addstep`.
  void FinishCurrentGuideStep(int addstep);
  // From step 1000 on, while the bucket is shown: the arrow at the step's guide point.
  void ShowNewGuideStep(std::function<bool()> hide = nullptr);
  // The chef took from a building of this type (the grape and barley farms lead the tutorial on).
  void AfterTake(int buildingType);
  // The cutting kitchen served the wine at the tutorial's last step.
  void WineServed();
  int WineBucketGuideArrowId = -1;

  WineState GetState() const { return _state; }
  const std::vector<WineRes>& Needs() const { return _needRes; }
  int LeftTime() const { return _leftTime; }
  void SerilizeItem();
  void DeserilizeItem();

  static std::string StateKey(int sceneId);
  static std::string LeftTimeKey(int sceneId);
  static std::string NeedResKey(int sceneId);

 private:
  void SetTradeArea();
  void PlayLid(const std::string& stateName);
  bool Known(int itemId) const;

  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::GameObject> _waitBoard;
  engine::Handle<engine::GameObject> _beerBox;
  engine::Handle<engine::Transform> _endPoint;
  engine::Handle<engine::Transform> _tradePoint;
  engine::Handle<engine::GameObject> _tradeArea;
  void ShowNeeds();
  void GuideAfterDrop();
  void FlyIn(Role& role, const ItemPtr& item);
  std::shared_ptr<HUDWineMaking> _hud;
  PlaySteps _steps;
  std::vector<WineRes> _needRes;
  WineState _state = WineState::WS_NEED_RES;
  int _leftTime = kDefaultLeftTime;
  float _timer = 0;
  int _sceneId = 0;
  bool _started = false;
};

}  // namespace game
