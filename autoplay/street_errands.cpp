/*
 * Steers the chef's side trips on the street: paying for the wonder, looking at two panels and
 * reading the menu board. ReadErrands copies the scene's pads and board into the view. Frame then
 * turns that view into timers, tallies and taps, and Due and WonderErrand only read those timers
 * to offer places to walk to. An errand's `next` time is what links the two sides: whatever ends a
 * visit pushes it forward, and the spot drops out of the offers until then.
 */
#include "autoplay/street_errands.h"

#include "autoplay/steering.h"
#include "autoplay/tapper.h"
#include "autoplay/ui_taps.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/ui/comment_box_ui.h"
#include "game/ui/wonders_panel.h"
#include "game/world/blackboard_prompt.h"
#include "game/world/comment_building.h"
#include "game/world/scene.h"
#include "game/world/trigger_area.h"
#include "game/world/wonder_unlock_point.h"
#include "game/world/wonders.h"

namespace autoplay {

namespace {
constexpr float kOnPad = 1.5f;  // the chef stands on a pad (its square plus the chef's reach)
constexpr const char* kPanelPad = "OpenUiFromTrriger";

// The pad under `owner` that opens a form, while it shows.
std::optional<engine::Vec3> PanelPad(engine::Component& owner) {
  // A hidden pad counts as no pad. The trigger below it gives the better standing spot, as its
  // position may differ from the pad's own; the pad's position is the fallback.
  engine::Transform* pad = owner.transform().Find(kPanelPad);
  if (!pad || !pad->gameObject().activeInHierarchy()) return std::nullopt;
  if (auto* trigger = pad->gameObject().GetComponentInChildren<game::OpenUiFormTrigger>())
    return trigger->transform().position();
  return pad->position();
}
}  // namespace

// Expects a view whose errands are still at their defaults: the panel pads and the board are
// filled only when empty, and the dish count is added to, not set.
void ReadErrands(View& v, game::Scene& scene) {
  engine::Transform* root = scene.Root();
  if (!root) return;
  ErrandsView& e = v.errands;
  for (auto* pad : root->gameObject().GetComponentsInChildren<game::WonderUnlockPoint>()) {
    if (!pad->gameObject().activeInHierarchy() || pad->NeedMoney() <= 0) continue;
    e.wonderPad = pad->transform().position();
    // With 5000 needed and 1200 already paid in, 3800 is due.
    e.wonderDue = pad->NeedMoney() - pad->CurrentMoney();
  }
  for (auto* wonder : root->gameObject().GetComponentsInChildren<game::Wonders>())
    if (wonder->gameObject().activeInHierarchy() && !e.wonderPanelPad) e.wonderPanelPad = PanelPad(*wonder);
  for (auto* box : root->gameObject().GetComponentsInChildren<game::CommentBuilding>())
    if (box->gameObject().activeInHierarchy() && !e.commentPad) e.commentPad = PanelPad(*box);
  for (auto* board : root->gameObject().GetComponentsInChildren<game::BlackboardPrompt>()) {
    // The first active board wins, so the dishes counted below belong to one board.
    if (!board->gameObject().activeInHierarchy() || e.board) continue;
    e.board = board->transform().position();
    for (const game::MenuData& sign : board->Menus())
      if (engine::GameObject* go = sign.Entity.Get(); go && go->activeInHierarchy()) ++e.boardDishes;
  }
}

// With 5000 due, 5000 in hand is worth the walk at any time, 2000 only once the street is bought
// out, and 1999 not at all.
bool WonderVisitWorthIt(int cash, int due, bool streetBoughtOut) {
  if (due <= 0 || cash <= 0) return false;
  if (cash >= due) return true;
  return streetBoughtOut && cash >= StreetErrands::kWonderInstalment;
}

// Leaving the spot restarts the count. Standing there from 100 makes it stale at 108, and with an
// interval of 900 it is next due at 1008. The callers here need only that change to `next`, not
// the result.
bool StreetErrands::Errand::Stale(bool near, double now, double interval) {
  if (!near) {
    nearSince = -1;
    return false;
  }
  if (nearSince < 0) nearSince = now;
  if (now - nearSince < kStaleSeconds) return false;
  nearSince = -1;
  next = now + interval;
  return true;
}

bool StreetErrands::PayInDue(const View& view, double now) const {
  const ErrandsView& e = view.errands;
  // An empty pad list alone proves nothing, since Frame must also have seen no pad for 30 seconds.
  const bool boughtOut = view.pads.empty() && now - padsSeenAt_ >= kBoughtOutSeconds;
  return e.wonderPad && now >= wonder_.next && WonderVisitWorthIt(view.cash, e.wonderDue, boughtOut);
}

std::optional<engine::Vec3> StreetErrands::WonderErrand(const View& view, double now) const {
  const ErrandsView& e = view.errands;
  if (PayInDue(view, now)) return e.wonderPad;
  if (wonderJustBought_ && e.wonderPanelPad && now >= wonderPanel_.next) return e.wonderPanelPad;
  return std::nullopt;
}

std::vector<engine::Vec3> StreetErrands::Due(const View& view, double now) const {
  const ErrandsView& e = view.errands;
  std::vector<engine::Vec3> due;
  if (PayInDue(view, now)) due.push_back(*e.wonderPad);
  if (e.commentPad && now >= comment_.next) due.push_back(*e.commentPad);
  if (e.wonderPanelPad && now >= wonderPanel_.next) due.push_back(*e.wonderPanelPad);
  if (e.board && now >= board_.next) due.push_back(*e.board);
  return due;
}

// True for as long as the form is open, whether or not anything was tapped, which is how Frame
// knows to keep `panelOpen_` set.
bool StreetErrands::ReadPanel(const char* form, const char* page, double now, Tapper& tapper) {
  if (!FormOpen(form)) return false;
  if (!panelOpen_) {
    panelOpen_ = true;
    panelOpenedAt_ = now;
    paged_ = false;
    closeTappedAt_ = -10;
  }
  const double open = now - panelOpenedAt_;
  // A look at the next card, then the panel is put away.
  if (page && !paged_ && open >= kReadSeconds / 2) {
    // A missing page button counts as paged, so the panel can still be closed. A refused tap is
    // tried again next frame, and closing waits for it.
    if (!FormWidget(form, page) || tapper.TapWidget(form, page)) paged_ = true;
    return true;
  }
  if (open >= kReadSeconds && now - closeTappedAt_ > 1 && tapper.TapWidget(form, "Panel/CloseBtn"))
    closeTappedAt_ = now;
  return true;
}

void StreetErrands::Frame(const View& view, double now, Tapper& tapper) {
  const ErrandsView& e = view.errands;
  const bool commentOpen = FormOpen(game::CommentBoxUI::kFormName);
  const bool wonderOpen = !commentOpen && FormOpen(game::WondersPanel::kFormName);
  // `panelOpen_` still holds last frame's state here, so an opening is counted once. This has to
  // come before ReadPanel, which sets the flag.
  if (commentOpen && !panelOpen_) {
    ++tally_.commentBoxes;
    comment_.next = now + kPanelInterval;
  }
  if (wonderOpen && !panelOpen_) {
    ++tally_.wonderPanels;
    wonderPanel_.next = now + kPanelInterval;
    wonderJustBought_ = false;
  }
  // The wonders panel is asked about only when the comment box is closed; the flag clears once
  // neither is open.
  if (!ReadPanel(game::CommentBoxUI::kFormName, nullptr, now, tapper) &&
      !ReadPanel(game::WondersPanel::kFormName, "Panel/RightBtn", now, tapper))
    panelOpen_ = false;
  if (panelOpen_) return;

  auto near = [&](const std::optional<engine::Vec3>& at, float reach) {
    return at && Flat(view.player, *at) < reach;
  };
  comment_.Stale(near(e.commentPad, kOnPad), now, kPanelInterval);
  wonderPanel_.Stale(near(e.wonderPanelPad, kOnPad), now, kPanelInterval);
  if (near(e.board, kReadDistance) && now >= board_.next) {
    ++tally_.boardReads;
    tally_.boardDishes = e.boardDishes;
    board_.next = now + kBoardInterval;
  }
  if (!view.pads.empty()) padsSeenAt_ = now;
  // The wonder's pad: a walk onto it with cash to pay in, what it took, and its giving way to the
  // monument.
  const bool onPad = near(e.wonderPad, kOnPad);
  if (onPad && !onWonderPad_ && view.cash > 0 && e.wonderDue > 0) ++tally_.wonderVisits;
  // Compares with last frame's cash, so it must run before the two updates below: 3000 falling to
  // 2400 adds 600.
  if (onWonderPad_ && view.cash < cashOnPad_) tally_.wonderPaid += cashOnPad_ - view.cash;
  cashOnPad_ = view.cash;
  onWonderPad_ = onPad;
  wonder_.Stale(onPad, now, kWonderRetry);
  // Between the two the staged unlock shows neither pad for a moment.
  if (view.sceneId != wonderStreet_) wonderShown_ = false;  // another street
  if (e.wonderPad) {
    wonderShown_ = true;
    wonderStreet_ = view.sceneId;
  } else if (wonderShown_ && e.wonderPanelPad) {
    // The pay pad was seen on this street and is gone, and the panel pad shows instead. Clearing
    // `wonderShown_` keeps the purchase from being counted again.
    ++tally_.wondersBought;
    wonderShown_ = false;
    wonderJustBought_ = true;
  }
}

}  // namespace autoplay
