/*
 * Plays the fishing game by watching which forms and widgets are on screen and tapping
 * accordingly. Frame notices the game opening and closing, and hands each open frame to Play,
 * which goes from Start through tapping to a counted result and then the close.
 */
#include "autoplay/fishing_player.h"

#include "autoplay/tapper.h"
#include "autoplay/ui_taps.h"

namespace autoplay {

namespace {
constexpr const char* kMain = "MainUI";
constexpr const char* kPanel = "FishPlayUIPanel";
constexpr const char* kCard = "FishRewardUI";
constexpr const char* kHandbookCard = "IllustratedHandbookTipUI";
}  // namespace

void FishingPlayer::Frame(double now, bool atPier, Tapper& tapper) {
  if (FormOpen(kPanel)) {
    if (!open_) {
      open_ = true;
      started_ = ended_ = false;
      // Ten seconds before time zero, so the first close tap passes the two-second gap at once.
      closeTapped_ = -10;
      openedAt_ = now;
    }
    Play(now, tapper);
    return;
  }
  open_ = false;
  if (!atPier || now < nextTry_) return;
  if (tapper.TapWidget(kMain, "Content/FishPlay")) {
    // The wait starts only when the tap took; a failed tap is tried again next frame.
    nextTry_ = now + kTryInterval;
    return;
  }
  // A new dish's card left open covers the button: put it away first.
  if (FormWidget(kMain, "Content/FishPlay")) tapper.TapWidget(kHandbookCard, "Panel/CloseBtn");
}

void FishingPlayer::Play(double now, Tapper& tapper) {
  if (ended_ || now - openedAt_ > kGiveUpSeconds) {
    // Once; again only should the close not have taken (the form fades out meanwhile).
    if (now - closeTapped_ > 2 && tapper.TapWidget(kPanel, "Closebtn")) closeTapped_ = now;
    return;
  }
  const bool won = FormOpen(kCard);
  const bool lost = FormWidget(kPanel, "LostSign") != nullptr;
  // Checked before tapping, and ended_ then keeps a result that stays on show from being counted
  // twice.
  if (started_ && (won || lost)) {
    ++(won ? tally_.wins : tally_.losses);
    ended_ = true;
    return;
  }
  if (!started_) {
    if (tapper.TapWidget(kPanel, "StateOne/StartBtn")) {
      started_ = true;
      ++tally_.tries;
    }
    return;
  }
  if (FormWidget(kPanel, "StateTwo") && now - lastTap_ >= kTapInterval && tapper.TapWidget(kPanel, "FishClickBtn"))
    lastTap_ = now;
}

}  // namespace autoplay
