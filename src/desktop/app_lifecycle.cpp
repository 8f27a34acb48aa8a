/*
 * Passes pause, resume and quit on only when the state changes; after Quit, nothing more is sent.
 */
#include "desktop/app_lifecycle.h"

#include "engine/engine.h"

namespace desktop {

void AppLifecycle::Background() {
  if (background_ || quit_) return;
  background_ = true;
  eng_.SendApplicationPause(true);
}

void AppLifecycle::Foreground() {
  if (!background_ || quit_) return;
  background_ = false;
  eng_.SendApplicationPause(false);
}

void AppLifecycle::Quit() {
  if (quit_) return;
  // Set before the call, so a nested Quit returns at once.
  quit_ = true;
  if (quitFn_) quitFn_();
  else eng_.SendApplicationQuit();
}

}  // namespace desktop
