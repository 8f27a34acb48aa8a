#include "game/world/fly_params.h"

namespace game {

void FlyParams::Clear() {
  // startPos, endPos, height and Ease are left as they were: callers set the ones they use.
  item = nullptr;
  trans.Reset();
  start.Reset();
  end.Reset();
  callBack = nullptr;
  startBack = nullptr;
  UserData.reset();
  startHeightFollow = false;
  endHeightFollow = false;
  controllerYDif = 2;
  druation = 0;
  delayDruation = 0;
  delayTimer = 0;
  timer = 0;
  success = false;
}

}  // namespace game
