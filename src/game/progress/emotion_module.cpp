/*
 * Keeps a mood record for each seated customer and, about once a second, rolls new moods for those
 * who have waited long enough for a dish. Init reads the counters under the current scene id and
 * Shut writes them back the same way, so the scene must not change between the two. Rolls in
 * Update and outside changes through ChangeEmotion both end in CountAndShow, which raises the
 * matching counter and hands a copy of the record to ShowHook.
 */
#include "game/progress/emotion_module.h"

#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "game/frame/game.h"
#include "game/frame/tool.h"
#include "game/progress/global.h"

namespace game {

namespace {
constexpr int kConstRates = 28;  // angry rate | boring rate | wait rate
constexpr int kConstWaits = 29;  // min wait | max wait, seconds

// The integers of a Const row, or none (logged) when it is missing, short or not numbers.
std::optional<std::vector<int>> ConstInts(const std::string& text, int id, size_t need) {
  auto parts = Tool::GetArray<int>(text, '|');
  if (!parts || parts->size() < need) {
    LOG_ERROR("Const {} '{}' needs {} integers joined by '|'; mood defaults are used", id, text, need);
    return std::nullopt;
  }
  return parts;
}
}  // namespace

std::string EmotionModule::Key(const char* name, int sceneId) {
  return std::string("Pelmora.") + name + std::to_string(sceneId);
}

// The upper bound is excluded, and equal or reversed bounds give min without a draw.
int EmotionModule::Draw(int min, int max) const {
  if (RandomRange) return RandomRange(min, max);
  return min >= max ? min : engine::Random::Range(min, max);
}

double EmotionModule::NowSeconds() const { return Now ? Now() : engine::Time::time(); }

void EmotionModule::ReadConstants() {
  auto value = [this](int id) { return ConstValue ? ConstValue(id) : Game::GetConstValue(id); };
  // A rejected row leaves the fields as they were.
  if (auto waits = ConstInts(value(kConstWaits), kConstWaits, 2)) {
    _minTime = (*waits)[0];
    _maxTime = (*waits)[1];
  }
  // The third number must be present but is not kept; the rolls treat what the first two leave
  // over as "no mood".
  if (auto rates = ConstInts(value(kConstRates), kConstRates, 3)) {
    _angryRate = (*rates)[0];
    _boringRate = (*rates)[1];
  }
}

void EmotionModule::Init() {
  _emotionDict.clear();
  DeserilizeItem();
  ReadConstants();
  _timer = 0;
}

void EmotionModule::Shut() {
  SerilizeItem();
  _emotionDict.clear();
}

void EmotionModule::SerilizeItem() {
  Global& g = Global::Instance();
  int scene = g.CurrentSceneId();
  g.SetIntCache(Key("GoodComments", scene), GoodComments);
  g.SetIntCache(Key("BoringNum", scene), BoringNum);
  g.SetIntCache(Key("AngryNum", scene), AngryNum);
  g.SetIntCache(Key("TotalCustomers", scene), TotalCustomers);
}

void EmotionModule::DeserilizeItem() {
  const Global& g = Global::Instance();
  int scene = g.CurrentSceneId();
  GoodComments = g.GetIntCache(Key("GoodComments", scene), 0);
  BoringNum = g.GetIntCache(Key("BoringNum", scene), 0);
  AngryNum = g.GetIntCache(Key("AngryNum", scene), 0);
  TotalCustomers = g.GetIntCache(Key("TotalCustomers", scene), 0);
}

void EmotionModule::AddEmotion(int sid, IEmotionSeat* seat) {
  // A second add of a registered sid neither restarts its wait nor counts the customer twice.
  if (_emotionDict.count(sid)) return;
  EmotionInfo info;
  info.Sid = sid;
  info.sitPoint = seat;
  info.InBigFishTable = seat && seat->KitchenCookType() == kCutCookType;
  info.LastTime = static_cast<float>(NowSeconds());
  _emotionDict[sid] = info;
  ++TotalCustomers;
}

const EmotionInfo* EmotionModule::GetEmotion(int sid) const {
  auto it = _emotionDict.find(sid);
  return it == _emotionDict.end() ? nullptr : &it->second;
}

// Each call for a registered sid counts, even when the mood is the same as before.
void EmotionModule::ChangeEmotion(int sid, const EmotionInfo& info) {
  auto it = _emotionDict.find(sid);
  if (it == _emotionDict.end()) return;
  it->second = info;
  it->second.Sid = sid;
  // The copy: showing may remove the record (an angry customer can be dropped at once).
  EmotionInfo shown = it->second;
  CountAndShow(shown);
}

void EmotionModule::RemoveEmotion(int sid) { _emotionDict.erase(sid); }

void EmotionModule::CountAndShow(const EmotionInfo& info) {
  switch (info.Emotion) {
    case ES_HAPPY: ++GoodComments; break;
    case ES_ANGRY: ++AngryNum; break;
    case ES_BORING: ++BoringNum; break;
    default: break;
  }
  if (ShowHook) ShowHook(info);
}

void EmotionModule::Update(float elapseSeconds, float) {
  _timer += elapseSeconds;
  if (_timer < 1.0f) return;
  int wait = Draw(_minTime, _maxTime);
  double now = NowSeconds();
  // Set to zero, not lowered by one, so a long frame gives one pass and not several.
  _timer = 0;
  // The ids are copied first because ShowHook may erase records while the loop runs.
  std::vector<int> sids;
  for (auto& [sid, info] : _emotionDict) sids.push_back(sid);
  for (int sid : sids) {
    auto it = _emotionDict.find(sid);  // an earlier customer's bubble may have dropped this one
    if (it == _emotionDict.end()) continue;
    EmotionInfo& info = it->second;
    IEmotionSeat* seat = info.sitPoint;
    if (info.InBigFishTable || info.FinishEat) continue;
    if (seat && (seat->IsItemFlying() || seat->IsEating())) continue;
    // Angry and delicious are final for the rolls; only ChangeEmotion can replace them.
    if (info.Emotion == ES_ANGRY || info.Emotion == ES_DELICIOUS) continue;
    if (now - info.LastTime <= wait) continue;
    int r = Draw(0, 100);
    // Restarted before the result is known, so a roll of "no mood" also costs a full new wait.
    info.LastTime = static_cast<float>(now);
    // With rates 10 and 30, a roll of 0 to 10 is angry, 11 to 40 boring and 41 to 99 none.
    if (r <= _angryRate)
      info.Emotion = seat && seat->CheckCookingIsMine() ? ES_BORING : ES_ANGRY;
    else if (r <= _angryRate + _boringRate)
      info.Emotion = ES_BORING;
    else
      info.Emotion = ES_NONE;
    EmotionInfo shown = info;
    CountAndShow(shown);
  }
}

}  // namespace game
