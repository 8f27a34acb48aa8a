#pragma once
// One scene's grasshopper cycle: a cool-down, a warning during which the sonic wave may be armed,
// the wave (grasshoppers land beside the farms and are swatted; insecticide makes a swat lethal),
// and its end. Made anew after each scene load and kept by the scene; survives restarts through the
// player's stored settings. Inert for a scene without a grasshopper row and once the scene is left.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/world/scene_links.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Grasshopper;
class GrasshopperDefenseArea;
class GrasshopperTargetPoint;
class Player;
class Scene;
struct TBLocus;

class GrasshopperWaveManager : public ISceneWave {
 public:
  static constexpr int kWarmingEvent = 145;
  static constexpr int kSonicSound = 45;
  static constexpr int kSonicTipWords = 93, kSonicPadWords = 94, kInsecticidePadWords = 95;
  static constexpr float kMinRestoredWarning = 10, kMaxRestoredWarning = 60;

  GrasshopperWaveManager(Scene& scene, const TBLocus* data);
  ~GrasshopperWaveManager() override;

  // The wave of the live scene, null when there is none.
  static GrasshopperWaveManager* Current();

  // The stored keys as they come back (outside input). A warning's seconds left: one that is not a
  // finite number or is above the row's warning (or the restore ceiling, the larger) reads that
  // ceiling, and no warning comes back shorter than the restore floor.
  static float RestoredWarning(float stored, int rowWarning);
  // How many of a wave land: a kept count (or a fresh draw when none is kept) leaves one landing
  // point free; 0 or less lands none.
  static int WaveSizeToLand(int wanted, int landingPoints);
  // Whole seconds of a warning for the banner, within an int.
  static int WarningWholeSeconds(float seconds);

  void Update(float elapseSeconds, float realElapseSeconds) override;
  void HitGrasshopper(Grasshopper& grasshopper);
  void OnSwichScene() override;

  bool HasGrasshopperInScene = false;
  bool HasWarningInScene = false;
  bool IsPlayingGrasshopper = false;
  bool HaveInsecticide = false;

  // What the player, the bot and tests see.
  bool IsInert() const { return data == nullptr; }
  bool HaveSonicWave() const { return _haveSonicWave; }
  float LeftTickTime() const { return _leftTickTime; }
  float WarningLeftTime() const { return _warningLeftTime; }
  const std::vector<engine::Handle<Grasshopper>>& Grasshoppers() const { return _grasshoppers; }
  const std::vector<engine::Handle<GrasshopperTargetPoint>>& Targets() const { return _grasshopperTargets; }
  GrasshopperDefenseArea* SonicWaveArea() const { return _sonicWaveArea.Get(); }
  GrasshopperDefenseArea* InsecticideArea() const { return _insecticideArea.Get(); }
  engine::Transform* Field() const;
  int SteerId() const { return steerID; }

 private:
  std::string Key(const char* name) const;
  void StartWarning();
  void CoWarming();
  void StartGrasshopper();
  void EndGrasshopper();
  void PlayIntro();
  void EndIntro();
  void SpawnWave(int n);
  GrasshopperTargetPoint* DrawFreePoint();
  void ShowSonicWavePoint();
  void HideSonicWavePoint();
  void ShowInsecticidePoint();
  void HideInsecticidePoint();
  GrasshopperDefenseArea* ShowPad(engine::Vec3 at, int nameId, bool video, const std::string& icon, bool sonic);
  void KillGrasshopper(engine::Handle<Grasshopper> g);
  void Recycle(Grasshopper& g);
  int LiveCount() const;
  // A timer of the timer service that does nothing once the scene is left.
  void After(float seconds, std::function<void()> step);
  void StoreTools();

  int _sceneID = 0;
  Scene* _scene = nullptr;
  const TBLocus* data = nullptr;
  float _leftTickTime = 0;
  float _warningLeftTime = 0;
  float _t = 0;
  bool _haveSonicWave = false;
  bool _fristTimeInsecticide = true, _fristTimeSonicWave = true, _fristTimePlay = true;
  bool _warnPending = false;
  bool _warnStartedThisFrame = false;
  bool _introRunning = false;
  engine::Handle<GrasshopperDefenseArea> _insecticideArea, _sonicWaveArea;
  std::vector<engine::Handle<Grasshopper>> _grasshoppers;
  std::vector<engine::Handle<Grasshopper>> _dying;
  std::vector<engine::Handle<GrasshopperTargetPoint>> _grasshopperTargets;
  int _grasshoppersNum = -1;
  int steerID = -1;
  engine::Handle<engine::GameObject> _locustareaObj, _sonicWaveObj, _locustWarningWarningArea;
  engine::Vec3 _startPos{}, _insecticidePoint{}, _sonicWavePoint{};
  std::vector<int> _timers;
  std::shared_ptr<bool> _life = std::make_shared<bool>(true);
};

// Fills the scene's, the spawner's and the player's links to the wave.
void LinkGrasshopperWave();

}  // namespace game
