#pragma once
// Moods of seated customers: one record per customer, random rolls while they wait for a dish,
// and the scene's comment counters (good, boring, angry, seated) kept per scene in the profile.
#include <functional>
#include <map>
#include <string>

#include "game/frame/singleton.h"

namespace game {

enum EmotionState { ES_NONE = -1, ES_HAPPY = 0, ES_ANGRY = 1, ES_BORING = 2, ES_DELICIOUS = 3 };

// What the mood rolls need of a seat.
class IEmotionSeat {
 public:
  virtual ~IEmotionSeat() = default;
  virtual bool IsItemFlying() const = 0;
  virtual bool IsEating() const = 0;
  // The seat's kitchen is cooking this seat's dish right now.
  virtual bool CheckCookingIsMine() const = 0;
  // CookType of the kitchen serving the seat's table; -1 without one.
  virtual int KitchenCookType() const = 0;
};

struct EmotionInfo {
  int Sid = 0;
  EmotionState Emotion = ES_NONE;
  IEmotionSeat* sitPoint = nullptr;
  bool IsBored = false;
  bool InBigFishTable = false;
  bool FinishEat = false;
  float LastTime = 0;
};

class EmotionModule : public Singleton<EmotionModule> {
 public:
  static constexpr int kCutCookType = 2;

  void Init();
  void Update(float elapseSeconds, float realElapseSeconds);
  void Shut();

  void AddEmotion(int sid, IEmotionSeat* seat);
  // The stored record, or null when the sid is not registered.
  const EmotionInfo* GetEmotion(int sid) const;
  void ChangeEmotion(int sid, const EmotionInfo& info);
  void RemoveEmotion(int sid);

  void SerilizeItem();
  void DeserilizeItem();

  int GoodComments = 0;
  int BoringNum = 0;
  int AngryNum = 0;
  int TotalCustomers = 0;

  // Shows (or hides, for ES_NONE) the bubble of the customer with that sid; set by the characters.
  std::function<void(const EmotionInfo&)> ShowHook;
  // Sources the tests replace: [min, max) integers, game seconds since start, Const values.
  std::function<int(int, int)> RandomRange;
  std::function<double()> Now;
  std::function<std::string(int)> ConstValue;

  int MinTime() const { return _minTime; }
  int MaxTime() const { return _maxTime; }
  int AngryRate() const { return _angryRate; }
  int BoringRate() const { return _boringRate; }

  static std::string Key(const char* name, int sceneId);

 private:
  void CountAndShow(const EmotionInfo& info);
  void ReadConstants();
  int Draw(int min, int max) const;
  double NowSeconds() const;

  std::map<int, EmotionInfo> _emotionDict;
  float _timer = 0;
  int _maxTime = 20, _minTime = 10;
  int _boringRate = 30, _angryRate = 10;
};

}  // namespace game
