/*
 * Visits the wardrobe, does one thing there and closes it. Frame opens the form when a visit is
 * due or a gift is marked, and hands over to Shop while it is open. Shop moves one step a frame:
 * it waits for the last tap to show its effect, closes when done, accepts a gift, or picks a card
 * to buy or wear.
 */
#include "autoplay/wardrobe_shopper.h"

#include <cctype>

#include "autoplay/tapper.h"
#include "autoplay/ui_taps.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"

namespace autoplay {

namespace {
constexpr const char* kMain = "MainUI";
constexpr const char* kForm = "ClothUI";

bool Shown(engine::GameObject& card, const char* child) {
  engine::Transform* t = card.transform().Find(child);
  return t && t->gameObject().activeInHierarchy();
}

std::optional<long long> CardPrice(engine::GameObject& card) {
  engine::Transform* t = card.transform().Find("money/text");
  auto* text = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
  return text ? ReadShownAmount(text->text) : std::nullopt;
}
}  // namespace

// Reads "1,200" as 1200 and "1.5K" as 1500; each digit after the point weighs a tenth of the one
// before. Text without digits, or with an ending other than K, M or B, gives none.
std::optional<long long> ReadShownAmount(const std::string& text) {
  double whole = 0, scale = 0;
  bool digits = false;
  size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits = true;
      if (scale > 0) whole += (c - '0') * (scale /= 10);
      else whole = whole * 10 + (c - '0');
    } else if (c == '.' && scale == 0) {
      scale = 1;
    } else if (c != ',') {
      break;
    }
  }
  if (!digits || whole > 1e15) return std::nullopt;
  const std::string unit = text.substr(i);
  if (unit == "K") whole *= 1e3;
  else if (unit == "M") whole *= 1e6;
  else if (unit == "B") whole *= 1e9;
  else if (!unit.empty()) return std::nullopt;
  return static_cast<long long>(whole);
}

void WardrobeShopper::Frame(double now, int cash, Tapper& tapper, bool mayOpen) {
  if (FormOpen(kForm)) {
    if (!open_) {
      open_ = true;
      openedAt_ = now;
      done_ = false;
      pending_ = Pending::None;
      closeTappedAt_ = -10;
      ++tally_.opens;
    }
    Shop(now, cash, tapper);
    return;
  }
  open_ = false;
  // Limits opening only: a form already open is worked and closed regardless.
  if (!mayOpen) return;
  // The gift mark skips the wait for the next visit.
  const bool gift = FormWidget(kMain, "Content/Cloth/new") != nullptr;
  // A tap the button refused (a tip instead) is tried again at the next visit.
  if ((gift || now >= nextVisit_) && tapper.TapWidget(kMain, "Content/Cloth"))
    nextVisit_ = now + (gift ? kRetrySeconds : kVisitInterval);
}

// Whether a tapped card shows what the tap was for; false while still waiting.
bool WardrobeShopper::Confirm(double now) {
  engine::GameObject* card = card_.Get();
  const bool shows = card && (pending_ == Pending::Buy ? !Shown(*card, "money") : Shown(*card, "select"));
  // A card that is gone or unchanged is waited for until the time runs out; the visit then ends
  // without being tallied.
  if (!shows && now - tappedAt_ < kConfirmSeconds) return false;
  if (shows) ++(pending_ == Pending::Buy ? tally_.buys : tally_.wears);
  pending_ = Pending::None;
  done_ = true;
  return true;
}

void WardrobeShopper::Shop(double now, int cash, Tapper& tapper) {
  if (pending_ != Pending::None && !Confirm(now)) return;
  // One finished action ends the visit, and so does staying too long. The close tap repeats at
  // most about once a second until the form is gone.
  if (done_ || now - openedAt_ > kGiveUpSeconds) {
    if (now - closeTappedAt_ > 1 && tapper.TapWidget(kForm, "Panel/Btn_Close")) closeTappedAt_ = now;
    return;
  }
  // The gift's confirmation panel: yes.
  if (FormWidget(kForm, "ClothTip")) {
    if (tapper.TapWidget(kForm, "ClothTip/Enter")) {
      ++tally_.gifts;
      done_ = true;
    }
    return;
  }
  engine::GameObject* buy = nullptr;
  engine::GameObject* wear = nullptr;
  for (const char* row : {"Panel/BgBig/Content", "Panel/Cards/Content"}) {
    engine::GameObject* content = FormWidget(kForm, row);
    if (!content) continue;
    for (int i = 0; i < content->transform().childCount(); ++i) {
      engine::GameObject& card = content->transform().GetChild(i)->gameObject();
      // Cards whose centre is covered or off the reachable area are passed over, since a tap would
      // not land on them.
      if (!card.activeInHierarchy() || !TapPoint(card)) continue;
      if (Shown(card, "Guide")) {
        tapper.TapObject(card);  // the gift: its confirmation comes up
        return;
      }
      if (Shown(card, "money")) {
        std::optional<long long> price = CardPrice(card);
        // Buys only when the price is at most half the cash: with 1000 in hand, 500 passes and 501
        // does not. The first such card is kept.
        if (!buy && price && *price * 2 <= cash) buy = &card;
      } else if (!Shown(card, "video") && !Shown(card, "select") && !wear) {
        wear = &card;
      }
    }
  }
  // Buying goes before wearing.
  engine::GameObject* pick = buy ? buy : wear;
  if (!pick) {
    done_ = true;
    return;
  }
  // A refused tap leaves nothing pending, so the choice is made afresh next frame.
  if (!tapper.TapObject(*pick)) return;
  pending_ = buy ? Pending::Buy : Pending::Wear;
  card_ = pick;
  tappedAt_ = now;
}

}  // namespace autoplay
