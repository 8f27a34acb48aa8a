#pragma once
// The tutorials' markers in the world: bubbles over moving objects and arrows at fixed points.
// The manager only numbers them and announces them at once to the tutorial overlay, which draws
// and removes them; it keeps no list and checks nothing (the overlay ignores unknown ids).
#include <functional>
#include <optional>
#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "game/frame/singleton.h"

namespace game {

// Analytics step numbers of the side tutorials.
enum class GuideStep : int {
  GS_CLICK_CLoth = 12,
  GS_CLICK_CHOOSESKIN = 13,
  GS_CLICK_CHOOSESKINENTER = 14,
  GS_CLICK_CHOOSESKINEXIT = 15,
  GS_CLICK_MANUALGISHING = 17,
  GS_CLICK_FISHING = 18,
  GS_CLICK_FISHSUCCES = 19,
  GS_BIG_FISH_0 = 20,
  GS_BIG_FISH_1 = 21,
  GS_BIG_FISH_2 = 22,
  GS_MAKE_WINE_0 = 23,
  GS_MAKE_WINE_1 = 24,
  GS_MAKE_WINE_2 = 25,
  GS_MAKE_WINE_3 = 27,
  GS_MAKE_WINE_4 = 28,
  GS_MAKE_WINE_5 = 29,
  GS_INVESTAGTION_1 = 30,
  GS_INVESTAGTION_2 = 31,
  GS_INVESTAGTION_3 = 32,
  GS_INVESTAGTION_4 = 33,
  GS_INVESTAGTION_5 = 34,
  GS_INVESTAGTION_6 = 35,
};

// Answers true while the marker (or its edge pointer) should be hidden; empty means never.
using GuideCondition = std::function<bool()>;

class GuideManager : public Singleton<GuideManager> {
 public:

  // Parameters of CreateBubble (131): id, target (a Handle<Transform>), icon, hide condition,
  // duration, arrow-hide condition. Returns the bubble id (1, 2, 3 ... for the run; callers use -1 for none).
  int CreateBubble(engine::Transform* target, const std::string& iconName, GuideCondition hide, float duration,
                   GuideCondition arrowHide);
  void DestroyBubble(int id);
  // Parameters of CreateArrow (133): id, point, hide condition.
  int CreateArrow(engine::Vec3 point, GuideCondition hide);
  void DestroyArrow(int id);

  // The world point of a tutorial-point row ("x|y|z"); none (logged) when the row is missing or
  // its coordinate is not a point.
  std::optional<engine::Vec3> GetGuildPoint(int steerId) const;

  // "NewbieGuide" analytics with the step, cash, current scene id and scene time.
  void SendGuideStepEvent(GuideStep step);

 private:
  int _bubbleGuid = 0;
  int _arrowGuid = 0;
};

}  // namespace game
