#include "autoplay/map_traveller.h"

#include <algorithm>
#include <vector>

#include "autoplay/tapper.h"
#include "autoplay/ui_taps.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace autoplay {

namespace {
constexpr const char* kMain = "MainUI";
constexpr const char* kForm = "MapUI";

struct Row {
  engine::GameObject* view = nullptr;
  float top = 0;  // screen height of the row: the first street's row is the top one
};

engine::GameObject* Shown(engine::GameObject& row, const char* child) {
  engine::Transform* t = row.transform().Find(child);
  return t && t->gameObject().activeInHierarchy() ? &t->gameObject() : nullptr;
}

void CollectRows(engine::Transform& at, std::vector<Row>& rows) {
  for (int i = 0; i < at.childCount(); ++i) {
    engine::Transform* child = at.GetChild(i);
    if (!child || !child->gameObject().activeInHierarchy()) continue;
    if (child->Find("right_top/btn_go")) {
      if (std::optional<engine::Rect> box = WidgetBox(child->gameObject()))
        rows.push_back({&child->gameObject(), box->y + box->height});
      continue;
    }
    CollectRows(*child, rows);
  }
}

// The map's rows on show, top first.
std::vector<Row> Rows() {
  std::vector<Row> rows;
  if (engine::GameObject* list = FormWidget(kForm, "content/LoopSv")) CollectRows(list->transform(), rows);
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.top > b.top; });
  return rows;
}
}  // namespace

void MapTraveller::Frame(double now, int sceneId, Tapper& tapper, bool mayOpen) {
  if (sceneId != sceneId_) {
    if (wentFrom_ && sceneId != 0 && sceneId != leftScene_) ++tally_.trips;
    wentFrom_ = false;
    sceneId_ = sceneId;
    arrivedAt_ = now;
  }
  if (FormOpen(kForm)) {
    if (!open_) {
      open_ = true;
      openedAt_ = now;
      closeTappedAt_ = -10;
      ++tally_.opens;
    }
    OnMap(now, tapper);
    return;
  }
  open_ = false;
  // A go that led nowhere (the switch refused) is forgotten after a while.
  if (wentFrom_ && now - openedAt_ > 60) wentFrom_ = false;
  if (!mayOpen || wentFrom_ || !FormWidget(kMain, "Content/Map")) return;
  const double stayed = now - arrivedAt_;
  // Which street this is the map tells; from the main screen, the bot remembers where it came to.
  const bool onFirst = sceneId_ == 1;
  wantTrip_ = onFirst ? stayed >= kVisitFirst : stayed >= kStayOnLater && now - lastTripBack_ >= kTripInterval;
  // A tap the button refused (a tip instead) is tried again after a pause.
  if (wantTrip_ && now - buttonTappedAt_ > kRetrySeconds && tapper.TapWidget(kMain, "Content/Map"))
    buttonTappedAt_ = now;
}

void MapTraveller::OnMap(double now, Tapper& tapper) {
  std::vector<Row> rows = Rows();
  if (rows.empty() && now - openedAt_ < kGiveUpSeconds) return;  // still filling
  for (const Row& row : rows)
    if (engine::GameObject* collect = Shown(*row.view, "center_bottom/btn_reward")) {
      if (tapper.TapObject(*collect)) ++tally_.collects;
      return;
    }
  if (wantTrip_ && !wentFrom_ && now - openedAt_ < kGiveUpSeconds) {
    const bool onFirst = !rows.empty() && Shown(*rows.front().view, "right_top/btn_cur");
    // From the first street on to the next one; from a later one back to the first.
    for (size_t i = onFirst ? 1 : 0; i < rows.size(); ++i) {
      engine::GameObject* go = Shown(*rows[i].view, "right_top/btn_go");
      if (!go) continue;
      if (tapper.TapObject(*go)) {
        wentFrom_ = true;
        leftScene_ = sceneId_;
        if (!onFirst) lastTripBack_ = now;
      }
      return;
    }
  }
  if (now - closeTappedAt_ > 1 && tapper.TapWidget(kForm, "content/CloseBtn")) closeTappedAt_ = now;
}

}  // namespace autoplay
