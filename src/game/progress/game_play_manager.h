#pragma once
// The special plays of the live scene: which plays the scene offers and which are open, their
// objects in the loaded scene, the thief, grasshopper and big-eater latches, the flag by which a
// staged sequence owns the player and the camera, and the state of the thief investigation.
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/frame/singleton.h"
#include "game/progress/game_play_links.h"
#include "game/progress/guide_manager.h"
#include "kit/tween/tween.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

enum class InvestagationState { IS_START = 0, IS_ANIM_PLAY = 1, IS_INVEST_ING = 2, IS_END = 3 };

// Ids of the special-play rows, as the game gives them meaning.
enum class SpecialPlayId {
  BigFishCar = 1, WineMaking = 2, RichMan = 3, SunBath = 4, Firework = 5,
  Stage = 6, Wonders = 7, DayAndNight = 8, BeefStall = 9, ChickenStall = 10,
};

class GamePlayManager : public Singleton<GamePlayManager> {
 public:
  struct GamePlayData {
    int NeedUnlockID = 0;
    bool IsUnLock = false;
  };

  GamePlayManager() { _moveList.reserve(4); }

  engine::Handle<engine::Transform> FishCarRoot;
  bool HasFishCar = false;
  bool IsHoldBigFish = false;
  InvestagationState InvestState = InvestagationState::IS_END;
  int BigFishGuideBubbleId = -1;
  int BigFishKitchGuideArrowId = -1;
  bool IsSpecailPlay1Unlocked = false;
  bool IsSpecailPlay2Unlocked = false;
  bool IsSpecailPlay3Unlocked = false;
  bool IsThielfBuildingUnlock = false;
  bool IsGrasshopperBuildingUnlock = false;
  bool IsBigEaterUnlock = false;
  // The play objects (their own components belong to the side activities).
  engine::Handle<engine::GameObject> TheBucket, TheSunBath, TheWonder, TheStage, TheFireworks;
  bool IsDayAndNightEnable = false;
  // The fishing pier whose work the player has taken over.
  engine::Handle<engine::Component> FishBuild;

  bool IsPlaying() const { return _isPlaying; }
  void SetPlayerCanMove(bool value) { _isPlaying = value; }

  // Scene entry: flags reset, the play table and the latches built from the bought unlocks.
  void Init(int sceneId);
  void Init() {}
  void SetPlayFlag();
  // The scene asset has loaded: binds the play objects and brings the open plays up.
  void LoadSceneSucced(engine::Transform* root);
  // An unlock was paid for: the latches, the plays waiting for it, the camera tour over them.
  void CheckPlayUnlock(int unlockId);
  bool IsPlayUnlock(int playId) const;
  void Update(float elapseSeconds, float realElapseSeconds);
  // Scene exit: the table emptied, day and night shut, the flows' timers and moves stopped,
  // nothing of the left scene kept.
  void Shut();

  // The staged flows of the plays. A flow reaches a play object only through its IPlayActivity
  // (play_activity.h). A step that waits for a camera blend runs exactly once: on the rig's
  // callback, at once when the rig refuses the camera, or at blend time + 1 s when a later move
  // displaced the callback.
  void StartBigFishPlay(bool moveCamera);
  void StartWinemakingPlay(bool moveCamera);
  void StartSunBathPlay(bool moveCamera);
  void StartFireworkPlay(bool moveCamera);
  void StartWonderPlay(bool moveCamera);
  void UnlockWonder();
  void StartShowMeatShop(engine::GameObject* shop);
  void StartShowChickenShop(engine::GameObject* shop);
  void StartFishPlay(bool play, engine::GameObject* mainForm);
  void EndDancePlay();
  // The arrow of the big-fish tutorial's current step (from step 1007 on), hidden while `hide`.
  void ShowBigFishArrow(GuideCondition hide = nullptr);
  void FinishCurrentBigFishGuideStep();
  // The cutting kitchen finished a serving of the big fish: the tutorial's last step ends.
  void BigFishServed();

  const std::vector<std::pair<int, GamePlayData>>& PlayTable() const { return _gamePlayState; }
  const std::vector<engine::Vec3>& MoveList() const { return _moveList; }
  int ThiefUnlockId() const { return _thielfBuildingId; }
  int GrasshopperUnlockId() const { return _grasshopperBuildingId; }
  int SceneId() const { return _sceneId; }
  engine::GameObject* MainForm() const { return _main.Get(); }
  // The car on its way or at its stop (null when none).
  engine::GameObject* FishCar() const { return _car.Get(); }
  size_t FlowTimerCount() const { return _flowTimers.size(); }

 private:
  void DoCheck(int playId);
  void ShowStall(const char* shopName, const char* carName);
  engine::GameObject* RootChild(const char* name) const;

  // The flows' machinery: timers and moves that die with the scene, the blend-step rule, and the
  // "not built" line that each missing activity logs once.
  void After(double seconds, std::function<void()> step);
  void Keep(kit::Tween tween);
  void BlendThen(PlayCamera camera, kit::BlendStyle style, float seconds, std::function<void()> step);
  bool SwitchCamera(PlayCamera camera, kit::BlendStyle style, std::function<void()> onBlended, float seconds);
  void SetAutoFollow(bool value);
  void NotBuiltOnce(const std::string& what);
  void Show(engine::GameObject* go, const char* what);
  void RevealStall(engine::GameObject* shop, const char* carName, bool firstReveal);
  void BigFishTradeStep(engine::Handle<engine::GameObject> car);
  void BigFishTraded(engine::Handle<engine::GameObject> car, engine::GameObject* fish, engine::Vec3 goods);

  engine::Handle<engine::GameObject> _main;
  bool _isPlaying = false;
  int _sceneId = 0;
  engine::Handle<engine::Transform> _root;
  int _thielfBuildingId = 0;
  int _grasshopperBuildingId = -1000;
  int _bigEaterId = 0;
  std::vector<std::pair<int, GamePlayData>> _gamePlayState;
  std::vector<engine::Vec3> _moveList;

  engine::Handle<engine::GameObject> _car;
  std::vector<int> _flowTimers;
  std::vector<kit::Tween> _flowTweens;
  unsigned _flowGeneration = 0;  // grows at every Shut; a step of an older scene does nothing
  std::set<std::string> _notBuiltLogged;
};

}  // namespace game
