#pragma once
// What the stand-on pads (the trade pad, the grasshopper wave's pads, the special-play pad) share:
// their "TipsCanvas" bubble's widgets and what every pad does with them, the looping stand sound,
// and the rewarded video a pad asks for.
#include <functional>
#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "game/bridge/ad_type.h"

namespace engine {
class Collider;
class Image;
class Text;
}  // namespace engine

namespace game {

class Player;

bool OnPlayerLayer(const engine::Collider& other);
// The player behind a collider, or null (another role, or no role).
Player* PadPlayerOf(engine::Collider& other);

// The object at `path` under `root`, or none.
engine::Handle<engine::GameObject> PadObjectAt(engine::Transform& root, const char* path);
// The component T of the object at `path` under `root`, or none.
template <class T>
engine::Handle<T> PadWidgetAt(engine::Transform& root, const char* path) {
  engine::Transform* t = root.Find(path);
  return engine::Handle<T>(t ? t->gameObject().GetComponent<T>() : nullptr);
}

struct PadBubble {
  engine::Handle<engine::GameObject> bg, cashImage, notEnoughImage, iconImage, videoIcon, freeIcon;
  engine::Handle<engine::Image> progressImage, icon;
  engine::Handle<engine::Text> cashText, nameText;
  float fill = 0;  // what the progress ring shows, kept for tests
  bool notEnough = false;

  // The trade pads' bubble, under "TipsCanvas" on the pad, seen by the world canvas camera.
  void FindTradeBubble(engine::Transform& pad);
  void SetFill(float value);
  void SetBubbleScale(float scale);
  void ShowNotEnough(bool shown);
  // A refused use: the bubble shrinks, the ring empties and the not-enough mark shows; the first
  // refusal of a visit (`canShock`, cleared here) also vibrates.
  void ShowRefused(bool& canShock);
};

// The sound looping while the player stands on a pad.
class PadStandSound {
 public:
  // Starts it unless it plays already (or there is no sound module).
  void Start();
  void Stop();
  bool Playing() const { return _id >= 0; }

 private:
  int _id = -1;
};

using PadRewardCallback = std::function<void(const std::string& result)>;
using PadVideoHook = std::function<void(const std::string& sceneId, ADType, PadRewardCallback)>;
// Asks for a rewarded video through `hook` (tests script answers there) or else the advert
// object; with neither it is logged (as `pad`) and answered "AdFail".
void AskPadVideo(const PadVideoHook& hook, const std::string& sceneId, ADType placement, PadRewardCallback answer,
                 std::string_view pad);

// What a video's answer means to a pad: watched, refused (or failed), or another notice.
enum class PadVideoAnswer { Granted, Refused, Other };
PadVideoAnswer ReadPadVideoAnswer(const std::string& result);

// AskPadVideo for `pad`: the answer reaches `onAnswer` only while the pad lives and is switched
// on, since it may come after the pad was removed or its street left.
template <class Pad>
void AskPadVideoFor(Pad& pad, void (Pad::*onAnswer)(PadVideoAnswer), const PadVideoHook& hook,
                    const std::string& sceneId, ADType placement, std::string_view name) {
  engine::Handle<Pad> self(&pad);
  PadRewardCallback answer = [self, onAnswer](const std::string& result) {
    if (Pad* p = self.Get(); p && p->isActiveAndEnabled()) (p->*onAnswer)(ReadPadVideoAnswer(result));
  };
  AskPadVideo(hook, sceneId, placement, std::move(answer), name);
}

}  // namespace game
