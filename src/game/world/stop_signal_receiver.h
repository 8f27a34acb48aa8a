#pragma once
// Hears the thief cut scene's end marker: the cut scene stops and hides, the camera cuts back to
// the street and the investigation starts. It sits on the cut scene's holder, beside its player.
#include <string>

#include "engine/component.h"
#include "engine/cutscene/cutscene_player.h"

namespace game {

class StopSignalReceiver : public engine::Component, public engine::INotificationReceiver {
 public:
  void OnNotify(const std::string& marker) override;
};

}  // namespace game
