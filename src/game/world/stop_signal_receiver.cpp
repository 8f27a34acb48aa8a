/*
 * Turns a cut scene marker into the hand-over to the investigation, skipping the player or the
 * scene when either is absent.
 */
#include "game/world/stop_signal_receiver.h"

#include "engine/game_object.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/world/camera_manager.h"
#include "game/world/live_scene.h"
#include "game/world/scene.h"

namespace game {

// The marker's text is not read, so any marker delivered here runs the whole ending.
void StopSignalReceiver::OnNotify(const std::string&) {
  if (auto* player = gameObject().GetComponent<engine::CutscenePlayer>()) player->Stop();
  auto& rig = CameraManager::Instance();
  rig.ActiveCamera(rig.NormalCamera.Get(), kit::BlendStyle::Cut, nullptr, 2);
  EventExtension::Fire(GameEntry::Event(), CustomEventType::StartInvestigation, nullptr);
  if (Scene* scene = LiveScene()) scene->ActiveTimeline(false);
}

}  // namespace game
