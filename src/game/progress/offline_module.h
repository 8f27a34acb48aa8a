#pragma once
// Cash each unlocked scene earns while it is not being played: while the game is closed (from the
// wall-clock stamps of the last save) and, for the other scenes, while the game runs. One
// OfflineGain of the scene's last bought unlock per full minute, at most 300 gains.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "game/frame/singleton.h"

namespace engine {
class SettingsStore;
}

namespace game {

struct OfflineData {
  std::map<int, std::int64_t> OfflineTimeDic;  // UTC Unix seconds of the last save, per scene
  std::map<int, float> OffLineAward;           // award per scene at the last save

  engine::json::Json ToJson() const;
  // Nothing when the text has the wrong shape; unknown members are ignored.
  static std::optional<OfflineData> FromJson(const engine::json::Json& j);
};

// What the module reads of the profile and the unlock records. Each hook left empty logs
// "not built" and answers "nothing": no scene is unlocked, no scene earns.
struct OfflineLinks {
  std::function<std::vector<int>()> unlockedScenes;
  std::function<int()> currentSceneId;
  // OfflineGain of the scene's last bought unlock row; none when the scene has no stored record
  // or nothing bought yet. For the current scene this reads the running record.
  std::function<std::optional<float>(int sceneId, bool current)> lastOfflineGain;
  // The scene's stored offline multiplier.
  std::function<float(int sceneId)> offlineAdditive;
  std::function<std::int64_t()> now;  // UTC Unix seconds
};

class OfflineModule : public Singleton<OfflineModule> {
 public:
  static constexpr int MinTime = 60;
  static constexpr int MaxTime = 18000;
  static constexpr int kMaxGains = MaxTime / 60;
  static constexpr const char* kStoreKey = "OfflineData";

  void SetStore(engine::SettingsStore* store) { store_ = store; }
  OfflineLinks& Links() { return links_; }

  void Init();
  void Update(float elapseSeconds, float realElapseSeconds);
  void Save();
  void Shut() { Save(); }
  float GetSceneOfflineAward(int sceneId) const;
  // The award with its fraction dropped; the scene's award becomes 0, stored at once with the
  // scene stamped now.
  int ReceiveAward(int sceneId);
  std::int64_t GetCurTime() const;

  const std::map<int, float>& OffLineAward() const { return award_; }
  const OfflineData& Data() const { return data_; }

 private:
  engine::SettingsStore* Store() const;
  std::vector<int> UnlockedScenes() const;
  int CurrentSceneId() const;
  std::optional<float> LastOfflineGain(int sceneId, bool current) const;
  float OfflineAdditive(int sceneId) const;
  void AccrualStep();
  // Stores the record as it stands.
  void Write();

  engine::SettingsStore* store_ = nullptr;
  OfflineLinks links_;
  OfflineData data_;
  std::map<int, float> award_;
  float realSeconds_ = 0;
};

}  // namespace game
