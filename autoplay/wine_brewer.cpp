#include "autoplay/wine_brewer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"
#include "framework/core/framework.h"
#include "framework/data_table/data_table_service.h"
#include "game/activities/pad_plays.h"
#include "game/activities/wine_bucket.h"
#include "game/buildings/building_codes.h"
#include "game/buildings/farm.h"
#include "game/buildings/food_container.h"
#include "game/buildings/kitchen.h"
#include "game/buildings/station_worker.h"
#include "game/buildings/trash_bin.h"
#include "game/characters/player.h"
#include "game/data/item_rows.h"
#include "game/progress/game_play_manager.h"
#include "game/world/hud_manager.h"
#include "game/world/scene.h"
#include "game/world/trade_area.h"
#include "autoplay/steering.h"

namespace autoplay {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

// Metres, in the larger of the two ground axes: a farm's body reaches 0.5 from its centre and its
// take zone 1, the bucket's zone 0.8, the chef 0.4 beyond its centre. The stand is just off the
// body, so the chef is in the zone even when it stops a stride short.
constexpr float kStandOff = 0.95f;
constexpr float kClearOfBucket = 1.5f;
constexpr float kClearOfFarm = 1.9f;
// The bin's zone reaches 0.8 from its centre and its body 0.4: the chef stands between.
constexpr float kBinStandOff = 0.75f;

float Apart(Vec3 a, Vec3 b) { return std::max(std::abs(a.x - b.x), std::abs(a.z - b.z)); }

struct FarmSeen {
  int item = 0;
  Vec3 at;
  int stock = 0;  // goods showing on it
  bool healthy = true;
};

std::vector<FarmSeen> ReadFarms(game::Scene& scene) {
  std::vector<FarmSeen> farms;
  for (const auto& [id, building] : scene.GetAllBuilding()) {
    GameObject* go = scene.GetBuildingObject(id);
    auto* farm = go && go->activeInHierarchy() ? go->GetComponent<game::Farm>() : nullptr;
    if (!farm) continue;
    farms.push_back({farm->ProductItemId, go->transform().position(), static_cast<int>(farm->Products().size()),
                     farm->healthState == game::HealthState::healthy});
  }
  return farms;
}

// The marker's canvas hangs under the shared world-marker root: the one with the rows and the sign.
GameObject* MarkerCanvas() {
  GameObject* root = game::HUDManager::GetHUDRoot();
  if (!root) return nullptr;
  for (int i = 0; i < root->transform().childCount(); ++i) {
    Transform* c = root->transform().GetChild(i);
    if (c && c->gameObject().activeInHierarchy() && c->Find("needRes") && c->Find("gotWine")) return &c->gameObject();
  }
  return nullptr;
}

bool Shown(GameObject& canvas, const char* path) {
  Transform* t = canvas.transform().Find(path);
  return t && t->gameObject().activeInHierarchy();
}

// The item a row's icon shows: the farm crop whose item icon it is.
int ItemOfIcon(const std::string& sprite, const std::vector<FarmSeen>& farms) {
  auto* tables = fw::Framework::Get<fw::DataTableService>();
  const auto* items = tables ? tables->GetDataTable<game::TBItemBase>() : nullptr;
  if (!items) return 0;
  for (const FarmSeen& f : farms)
    if (const game::TBItemBase* row = items->GetRow(f.item); row && "Icon/" + row->Icon == sprite) return f.item;
  return 0;
}

void ReadRows(WineView& w, GameObject& canvas, const std::vector<FarmSeen>& farms) {
  Transform* content = canvas.transform().Find("needRes/content");
  if (!content || !Shown(canvas, "needRes")) return;
  for (int i = 0; i < content->childCount(); ++i) {
    Transform* row = content->GetChild(i);
    if (!row || !row->gameObject().activeInHierarchy()) continue;
    Transform* icon = row->Find("icon");
    Transform* label = row->Find("Text");
    auto* image = icon ? icon->gameObject().GetComponent<engine::Image>() : nullptr;
    auto* text = label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
    if (!image || !text) continue;
    const int item = ItemOfIcon(image->sprite, farms);
    const std::optional<int> missing = MissingOfRow(text->text);
    if (item != 0 && missing && *missing > 0) w.needs.push_back({item, *missing, 0, std::nullopt});
  }
}

// Beside the street's bin, on the side facing the bucket, where the way from the farms comes in.
std::optional<Vec3> ReadBin(game::Scene& scene, Vec3 bucket) {
  for (const auto& [id, building] : scene.GetAllBuilding()) {
    GameObject* go = scene.GetBuildingObject(id);
    if (!go || !go->activeInHierarchy() || !go->GetComponent<game::TrashBin>()) continue;
    const Vec3 bin = go->transform().position();
    Vec3 side = std::abs(bucket.x - bin.x) > std::abs(bucket.z - bin.z) ? Vec3{bucket.x > bin.x ? 1.f : -1.f, 0, 0}
                                                                          : Vec3{0, 0, bucket.z > bin.z ? 1.f : -1.f};
    return bin + side * kBinStandOff;
  }
  return std::nullopt;
}

bool HiredWorker(game::Building& b) {
  game::StationWorker* w = b.GetChargedManager().Worker;
  return w && !w->IsPlayer();
}

// The cutting kitchen is worked while guests wait and a shelf holds servings, and until the
// serving on the board is done.
void ReadCutWork(View& v, game::Scene& scene) {
  for (const auto& [id, building] : scene.GetAllBuilding()) {
    if (building->GetBuildingType() != game::BIG_SHIP_TYPE) continue;
    GameObject* go = scene.GetBuildingObject(id);
    auto* kitchen = go && go->activeInHierarchy() ? go->GetComponent<game::Kitchen>() : nullptr;
    if (!kitchen || !kitchen->GetWorkTrans() || HiredWorker(*kitchen)) continue;
    bool servings = false;
    for (const auto& shelf : kitchen->Containers()) servings = servings || !shelf->IsEmpty();
    game::StationWorker* worker = kitchen->GetChargedManager().Worker;
    const bool serving = worker && worker->IsPlayer() && kitchen->State() != game::CookState::CS_COOK_NONE;
    if ((servings && !kitchen->Orders().empty()) || serving)
      v.spots.push_back({Place::CutWok, kitchen->GetWorkTrans()->position()});
    return;
  }
}

}  // namespace

std::optional<int> MissingOfRow(const std::string& text) {
  const size_t slash = text.find('/');
  if (slash == std::string::npos) return std::nullopt;
  int num = 0, need = 0;
  const char* end = text.data() + text.size();
  auto a = std::from_chars(text.data(), text.data() + slash, num);
  auto b = std::from_chars(text.data() + slash + 1, end, need);
  if (a.ec != std::errc() || a.ptr != text.data() + slash || b.ec != std::errc() || b.ptr != end) return std::nullopt;
  return std::max(0, need - num);
}

int StrayGoods(const std::vector<WineView::Need>& needs, bool rowsShown, const std::vector<int>& inHand) {
  if (!rowsShown) return static_cast<int>(inHand.size());
  int stray = 0;
  std::vector<int> counted;
  for (int item : inHand) {
    if (std::find(counted.begin(), counted.end(), item) != counted.end()) continue;
    counted.push_back(item);
    int lacks = 0;
    for (const WineView::Need& n : needs)
      if (n.item == item) lacks += n.missing;
    stray += std::max(0, static_cast<int>(std::count(inHand.begin(), inHand.end(), item)) - lacks);
  }
  return stray;
}

Vec3 FarmStand(Vec3 farm, Vec3 bucket, const std::vector<Vec3>& farms) {
  std::vector<Vec3> sides{{0, 0, kStandOff}, {kStandOff, 0, 0}, {-kStandOff, 0, 0}, {0, 0, -kStandOff}};
  for (Vec3& side : sides) side = farm + side;
  // The side facing the bucket first: the way there then leaves the zone at once.
  std::stable_sort(sides.begin(), sides.end(), [&](Vec3 a, Vec3 b) { return Flat(a, bucket) < Flat(b, bucket); });
  for (const Vec3& at : sides) {
    bool clear = Apart(at, bucket) >= kClearOfBucket;
    for (const Vec3& other : farms)
      if (Apart(other, farm) > 0.01f) clear = clear && Apart(at, other) >= kClearOfFarm;
    if (clear) return at;
  }
  return sides.front();
}

void AddWineSpots(View& v) {
  if (!v.wine) return;
  bool holdsAsked = false;
  for (const WineView::Need& n : v.wine->needs) holdsAsked = holdsAsked || (n.missing > 0 && n.carried > 0);
  // With a good in hand the chef goes on taking only that one; the others after the drop.
  const WineView::Need* fetch = nullptr;
  for (const WineView::Need& n : v.wine->needs)
    if (!fetch && n.missing > n.carried && n.farm && (!holdsAsked || n.carried > 0)) fetch = &n;
  if (holdsAsked) v.spots.push_back({Place::WineBucket, v.wine->bucket});
  const bool toBin = v.wine->stray > 0 && v.wine->bin;
  if (toBin) v.spots.push_back({Place::TrashBin, *v.wine->bin});
  // The hands are emptied of stray goods before a farm is asked for more.
  if (fetch && !toBin) v.spots.push_back({Place::WineFarm, *fetch->farm});
}

void ReadWine(View& v, game::Scene& scene) {
  ReadCutWork(v, scene);
  GameObject* go = game::GamePlayManager::Instance().TheBucket.Get();
  if (!go || !go->activeInHierarchy()) return;
  WineView w;
  w.bucket = go->transform().position();
  const std::vector<FarmSeen> farms = ReadFarms(scene);
  std::vector<int> inHand;  // the farm goods the chef holds, by item
  if (game::Player* player = scene.GetPlayer())
    for (const auto& item : player->GetAllItems())
      if (item && std::any_of(farms.begin(), farms.end(), [&](const FarmSeen& f) { return f.item == item->ItemId; }))
        inHand.push_back(item->ItemId);
  w.goodsCarried = static_cast<int>(inHand.size());
  v.carried = std::max(0, v.carried - w.goodsCarried);
  if (GameObject* canvas = MarkerCanvas()) {
    ReadRows(w, *canvas, farms);
    w.brewing = Shown(*canvas, "time");
    w.ready = Shown(*canvas, "gotWine");
    w.stray = StrayGoods(w.needs, Shown(*canvas, "needRes"), inHand);
  }
  w.bin = ReadBin(scene, w.bucket);
  std::vector<Vec3> farmsAt;
  for (const FarmSeen& f : farms) farmsAt.push_back(f.at);
  for (WineView::Need& n : w.needs) {
    n.carried = static_cast<int>(std::count(inHand.begin(), inHand.end(), n.item));  // a row's item is a crop
    for (const FarmSeen& f : farms)
      if (f.item == n.item && f.healthy && f.stock > 0 && !n.farm) n.farm = FarmStand(f.at, w.bucket, farmsAt);
  }
  // While it brews the pad asks for a video: the chef waits for the wine instead.
  Transform* tradePoint = go->transform().Find("TradePoint");
  auto* pad = tradePoint ? tradePoint->gameObject().GetComponentInChildren<game::TradeArea>() : nullptr;
  if (pad && w.brewing && pad->VideoIconShown()) {
    const Vec3 at = pad->transform().position();
    std::erase_if(v.tradePads, [&](const Vec3& p) { return Apart(p, at) < 0.5f; });
  }
  v.wine = std::move(w);
  AddWineSpots(v);
}

bool WineJobDone(Place place, double stood, double dwell) {
  switch (place) {
    case Place::WineFarm: return stood > dwell + 6;
    case Place::WineBucket: return stood > dwell + 2;
    case Place::CutWok: return stood > dwell + 30;
    default: return false;
  }
}

void WineTally::AfterFrame() {
  game::WineBucket* bucket = game::LiveWineBucket();
  const int state = bucket ? static_cast<int>(bucket->GetState()) : 0;
  if (state_ != 0 && state != state_) {
    if (state == static_cast<int>(game::WineState::WS_WAIT_MAKING)) ++brews_;
    if (state == static_cast<int>(game::WineState::WS_WineOnTable) &&
        state_ == static_cast<int>(game::WineState::WS_WAIT_MAKING))
      ++delivered_;
  }
  state_ = state;
}

}  // namespace autoplay
