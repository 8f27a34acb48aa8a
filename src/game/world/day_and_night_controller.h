#pragma once
// The day and night cycle of the scenes that offer it: a clock of the day, the directional light's
// dawn and dusk tints, the lamps, light areas and building colours switched at the lamp hours, and
// a day half and a night half of equal game time, each flip announced.
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/frame/singleton.h"

namespace engine {
class GameObject;
class Light;
class Transform;
}  // namespace engine

namespace game {

class GameEventBase;
class LightArea;
class MaterialColorModifier;

inline constexpr const char* kDayAndNightKey = "DayAndNight";          // + scene id
inline constexpr const char* kDayAndNightTimeKey = "DayAndNightTime";  // shared by every scene

class DayAndNightController : public Singleton<DayAndNightController> {
 public:
  enum class TimeState { Morning = 0, Daytime = 1, Dusk = 2, Night = 3 };

  static constexpr engine::Color DayColor{1, 1, 1, 1};
  static constexpr engine::Color NightColor{0.3254902f, 0.3215686f, 0.5019608f, 1};
  static constexpr engine::Color DawnColor{0.6571912f, 0.7956806f, 0.8773585f, 1};
  static constexpr engine::Color DuskColor{0.6588235f, 0.5018206f, 0.4431373f, 1};

  float Duration = 0;  // game seconds spent in the current half
  bool IsDay = true;
  bool IsLightOff = false;
  TimeState timeStateNow = TimeState::Morning;

  // Scene entry.
  void Init(int sceneId);
  // The scene asset has loaded: lights and registrations 0.2 s later, DayAndNightIsInit 0.2 s after.
  void SceneLoaded(engine::Transform* sceneRoot);
  void Update(float elapseSeconds, float realElapseSeconds);
  // Scene exit.
  void Shut();

  int GetRealTime() const;
  static std::string GetTime(int sec);
  std::string GetStringTime() const { return GetTime(GetRealTime()); }

  // Tints the shared material of a pooled template: 2^intensity grey, white for 0.
  static void ChangeItemColor(const std::string& poolName, float intensity);

  void AddFakeLight(engine::GameObject* lamp);
  void AddLightArea(LightArea* area);
  void AddMaterialColorModifier(MaterialColorModifier* modifier);
  // Registers the lamps, light area and colour modifiers of something shown after the scene loaded.
  void DoLighting(engine::Transform* root);

  void SerilizeItem() const;
  void DeserilizeItem();

  // Read-outs for the scene's tools and tests.
  int Factor() const { return _factor; }
  int SwitchTime() const { return _switchTime; }
  float ClockOfDay() const { return _timerForADay; }
  size_t FakeLightCount() const { return _fakeLights.size(); }
  size_t LightAreaCount() const { return _lightArea.size(); }
  size_t ModifierCount() const { return _modifies.size(); }
  bool IsRunning() const { return _running; }
  // How many of the four registration events it listens to (4 while running, else 0).
  int ListenedEventCount() const;

 private:
  void SetUpScene();
  void SwitchToNight();
  void SwitchToDay();
  void SwitchLook(bool lampsOn);
  void UpdateTimeState();
  void SetLightColor(engine::Color c);
  void OnRegister(const void* sender, const GameEventBase& e);
  void Subscribe();
  void Unsubscribe();

  std::vector<engine::Handle<engine::GameObject>> _fakeLights;
  std::vector<engine::Handle<LightArea>> _lightArea;
  std::vector<engine::Handle<MaterialColorModifier>> _modifies;
  float _timer = 0;
  float _timerForADay = 0;
  engine::Handle<engine::Light> _light;
  engine::Handle<engine::Transform> _root;
  int _switchTime = 0;
  int _factor = 0;
  int _serilizeTimeId = 0;
  int _initEventTimeId = 0;
  engine::RoutineId _setUpRoutine{};
  float _moringStart = 0, _moringEnd = 0, _moringMiddle = 0;
  float _duskStart = 0, _duskEnd = 0, _duskMiddle = 0;
  float _moringFadeTime = 0, _duskFadeTime = 0;
  float _lightOnTime = 0, _lightOffTime = 0;
  int _sceneID = 0;
  bool _running = false;
};

// The special-play manager runs the clock through its links (it sits below the world).
void LinkDayAndNightToSpecialPlays();

}  // namespace game
