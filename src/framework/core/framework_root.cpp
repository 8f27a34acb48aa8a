/*
 * Passes frame times to the service pass and shuts the services down on quit or destruction,
 * whichever comes first.
 */
#include "framework/core/framework_root.h"

#include "engine/engine.h"

namespace fw {

void FrameworkRoot::Update() {
  if (shutDown_) return;
  Framework::UpdateAll(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
}

void FrameworkRoot::ShutdownOnce() {
  if (shutDown_) return;
  // Set before the pass, so a nested call returns at once.
  shutDown_ = true;
  Framework::ShutdownAll();
}

void FrameworkRoot::OnApplicationQuit() { ShutdownOnce(); }
void FrameworkRoot::OnDestroy() { ShutdownOnce(); }

}  // namespace fw
