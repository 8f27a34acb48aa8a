// Loads the shipped design tables through the real service and checks what the game's readers require
// of them, so the content stays honest as it grows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/main_thread_queue.h"
#include "framework/data_table/data_table_service.h"
#include "game/data/activity_readers.h"
#include "game/data/data_tables.h"
#include "game/data/item_readers.h"
#include "game/data/stage_readers.h"
#include "game/data/text_readers.h"

namespace game {
namespace {

// Templates the preload step makes pools of, besides those the tables name.
const std::set<std::string> kPreloadedTemplates = {
    "FishCar", "TradeArea", "UnlockPoint", "DirtyItem", "Grasshopper", "PlayerCanvas", "NpcCanvas", "CapacityCanvas",
    "CoconutChickenCanvas", "Disappear", "FishEffect", "RestEffect", "Catch", "CatchLocust", "GotMoney",
    "LevelUp_Characters", "Characters_Unlock", "WineMakingCanvas", "Building_LevelUp", "CookingEffect",
    "ThielfSwithMode", "Cleam_Effect", "SunBath", "Repel_Effect", "Grasshopper_Effect", "Tree_Effect", "Fish_Effect",
    "Fish_Effect02", "CookingEffect_Large", "CookingEffect_Large2", "EatingEffect", "Dancing_Effect", "Happy", "Angry",
    "Agitate", "Delicious", "SpeedUp", "GotMoney_Dance"};

// Text ids the game shows by number.
const int32_t kFixedWords[] = {65, 66, 67, 68, 69, 76, 77, 78, 79, 80, 81, 82, 84, 85, 86, 91, 92, 93, 94, 95, 97, 98,
                               99, 100, 101, 102, 103, 104, 10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008,
                               10009, 10010};
// Sound ids the game plays by number.
const int32_t kFixedSounds[] = {2, 3, 4, 6, 7, 9, 11, 12, 13, 14, 15, 16, 18, 20, 21, 22, 23, 24, 25, 26, 27, 31, 32,
                                33, 34, 35, 41, 43, 44, 45};

// The form a constant's text must have, which decides the reader that the Constants test tries on
// it.
enum class ConstForm { Int, Float, IntPair, IntTriple, Point, IntList };
// Constant id to expected form. An IntTriple such as 28 must hold exactly three numbers, while the
// IntList 36 may have any length but zero.
const std::map<int32_t, ConstForm> kConstants = {
    {6, ConstForm::Int}, {7, ConstForm::Int}, {8, ConstForm::Float}, {10, ConstForm::Int}, {11, ConstForm::Float},
    {12, ConstForm::IntPair}, {13, ConstForm::Float}, {15, ConstForm::Int}, {16, ConstForm::Float},
    {17, ConstForm::Int}, {18, ConstForm::Int}, {21, ConstForm::Float}, {22, ConstForm::Float},
    {23, ConstForm::Float}, {24, ConstForm::Float}, {25, ConstForm::Float}, {26, ConstForm::Float},
    {27, ConstForm::Point}, {28, ConstForm::IntTriple}, {29, ConstForm::IntPair}, {30, ConstForm::Int},
    {31, ConstForm::Float}, {32, ConstForm::Int}, {33, ConstForm::Int}, {34, ConstForm::Float},
    {35, ConstForm::Float}, {36, ConstForm::IntList}, {37, ConstForm::Int}, {38, ConstForm::Int}};

// Building ids in the shipped scenes carry their type code: 2011001 is a building of type 20000.
int32_t TypeOfBuildingId(int32_t id) { return id / 100000 * 1000; }
// Results of TypeOfBuildingId to compare with: 3011001 / 100000 is 30, times 1000 gives
// kKitchenType.
constexpr int32_t kPierType = 20000, kKitchenType = 30000, kTableType = 40000, kRegisterType = 50000;

// Loads the startup tables once for the whole suite. The tests only read service_ and results_, so
// they can run in any order or alone.
class ShippedTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    service_ = new fw::DataTableService;
    RegisterDataRowTypes(*service_);
    // A local queue is enough because it is drained below, before this function returns. Loads
    // started later through this service would have no queue to finish on.
    engine::MainThreadQueue queue;
    service_->SetTextReader(fw::MakeContentTextReader(LADLE_SOURCE_DIR "/content", fw::DeferTo(queue)));
    // Allocated before the handler is set and the loads begin, since the handler writes through
    // this pointer.
    results_ = new std::vector<fw::DataTableLoadResult>;
    service_->SetLoadHandler([](const fw::DataTableLoadResult& r) { results_->push_back(r); });
    for (const StartupDataTable& t : kStartupDataTables)
      service_->LoadDataTable(t.name, DataTableAssetPath(t.name), nullptr);
    // Finishes the deferred loads. Without it the tests would find missing tables and too few
    // results.
    queue.Drain();
  }
  static void TearDownTestSuite() {
    // The service goes first, so the handler that writes through results_ is gone before the
    // vector is.
    delete service_;
    delete results_;
    service_ = nullptr;
    results_ = nullptr;
  }
  // Finds a table by its row type. A missing table is reported and replaced by an empty one, so
  // the caller's loops run over nothing instead of following a null pointer.
  template <class TRow>
  static const fw::DataTable<TRow>& T() {
    const fw::DataTable<TRow>* table = service_->GetDataTable<TRow>();
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_NE(table, nullptr) << TRow::kTypeName;
    // Static because the function returns a reference; each row type gets its own empty table.
    static const fw::DataTable<TRow> empty;
    return table ? *table : empty;
  }
  // The names that outfits, cloths and skins may refer to, copied into a set for lookup by text.
  static std::set<std::string> CharacterTemplates() {
    std::set<std::string> names;
    for (const TBCharacterPrefab& r : T<TBCharacterPrefab>().GetAllRows()) names.insert(r.Prefab);
    return names;
  }

  static fw::DataTableService* service_;
  static std::vector<fw::DataTableLoadResult>* results_;
};

fw::DataTableService* ShippedTables::service_ = nullptr;
std::vector<fw::DataTableLoadResult>* ShippedTables::results_ = nullptr;

TEST_F(ShippedTables, EveryStartupTableLoads) {
  // One result must have arrived for each startup table. Fewer means that a load never reported
  // back, which the loop below could not show.
  ASSERT_EQ(results_->size(), kStartupDataTables.size());
  for (const fw::DataTableLoadResult& r : *results_) {
    EXPECT_TRUE(r.success) << r.tableName << ": " << r.errorMessage;
    // An empty table would let the row loops in the other tests pass without checking anything.
    EXPECT_GT(service_->GetDataTable(r.tableName)->Count(), 0u) << r.tableName;
  }
}

TEST_F(ShippedTables, Stages) {
  const auto& stages = T<TBStageBase>();
  ASSERT_NE(stages.GetRow(1), nullptr) << "row 1 gives the starting cash";
  for (const TBStageBase& s : stages.GetAllRows()) {
    SCOPED_TRACE("stage " + std::to_string(s.Id));
    std::optional<int32_t> first = InitialPointId(s);
    ASSERT_TRUE(first);
    ASSERT_NE(T<TBUnlockBase>().GetRow(*first), nullptr);
    // The link must hold both ways: the stage names its first pad, and that pad's map id names the
    // same stage.
    EXPECT_EQ(UnlockMapId(*T<TBUnlockBase>().GetRow(*first)), s.Id);
    std::vector<int32_t> plays = SpecialPlayIds(s);
    EXPECT_FALSE(plays.empty());
    for (int32_t p : plays) EXPECT_TRUE(T<TBSpecialPlay>().HasRow(p)) << p;
    const TBCharacterBase* thief = T<TBCharacterBase>().GetRow(s.ThiefType);
    ASSERT_NE(thief, nullptr);
    // ThiefType is a CharacterBase id, not a type code; the row it leads to must be of type 6.
    EXPECT_EQ(thief->Type, 6);
    EXPECT_TRUE(T<TBUnlockBase>().HasRow(s.Thief));
    EXPECT_TRUE(T<TBUnlockBase>().HasRow(s.BigEater));
    // Spawn points and probabilities are parallel lists, so three points need three probabilities.
    EXPECT_EQ(ThiefSpawnPoints(s).size(), IntListOrEmpty(s.ThiefProbability).size());
    // Two empty lists would also have equal sizes, so the text is parsed once more to prove that
    // it is well formed.
    EXPECT_TRUE(ParseIntList(s.ThiefProbability));
    EXPECT_TRUE(T<TBAudio>().HasRow(s.Bgm));
    EXPECT_GT(s.Cash, 0);
    EXPECT_FALSE(s.SceneID.empty());
    // A player arriving in a later street with nothing but its reward can open it.
    if (s.Id >= 2) {
      // A reward equal to the cost is enough. Stage 1 is left out because
      // FirstStreetFitsTheMainTutorial asks more of it: its reward must cover two pads.
      EXPECT_GE(s.Reward, T<TBUnlockBase>().GetRow(*first)->Cost);
    }
  }
}

TEST_F(ShippedTables, SpecialPlaysAndWonders) {
  for (int32_t id : {4, 5, 6}) EXPECT_TRUE(T<TBSpecialPlay>().HasRow(id)) << id;
  for (const TBSpecialPlay& p : T<TBSpecialPlay>().GetAllRows()) {
    // Play 7 is the exception: its SpecialPlay value must exist as an id in two tables at once, so
    // renumbering a wonder or an unlock means changing both.
    if (p.Id == 7) {
      // One value, two readers: the unlock that opens the play and the wonder it sells.
      EXPECT_TRUE(T<TBWonder>().HasRow(p.SpecialPlay)) << "the wonder play names a wonder";
      const TBUnlockBase* opening = T<TBUnlockBase>().GetRow(p.SpecialPlay);
      ASSERT_NE(opening, nullptr) << "the wonder play opens with an unlock";
      // MapID is text in the row, hence the comparison with a string.
      EXPECT_EQ(opening->MapID, "2") << "the second street's pad";
    } else {
      EXPECT_TRUE(T<TBUnlockBase>().HasRow(p.SpecialPlay)) << "play " << p.Id << " opens with an unlock";
    }
  }
  for (const TBWonder& w : T<TBWonder>().GetAllRows()) EXPECT_GT(w.Price, 0) << w.Id;
}

TEST_F(ShippedTables, UnlockRows) {
  const auto& unlocks = T<TBUnlockBase>();
  for (const TBUnlockBase& u : unlocks.GetAllRows()) {
    SCOPED_TRACE("unlock " + std::to_string(u.Id));
    std::optional<int32_t> scene = UnlockMapId(u);
    ASSERT_TRUE(scene);
    EXPECT_TRUE(T<TBStageBase>().HasRow(*scene));
    // The unlock type decides what the targets are. The checks below treat type 2 targets as
    // CharacterBase ids, and the level test reads type 3 as a character kind and type 4 as a
    // building.
    EXPECT_GE(u.UnlockType, 1);
    EXPECT_LE(u.UnlockType, 4);
    EXPECT_TRUE(UnlockPosition(u));
    EXPECT_GT(u.Cost, 0);
    EXPECT_TRUE(ParseIntList(u.UnlockPrefab));
    std::vector<int32_t> targets = UnlockTargets(u);
    if (u.UnlockType == 2) {
      for (int32_t staff : targets) EXPECT_TRUE(T<TBCharacterBase>().HasRow(staff)) << staff;
    }
    if (u.UnlockType >= 3) {
      // Exactly one, because LevelRowsForEveryReachableLevel counts level pads by the first target
      // alone.
      EXPECT_EQ(targets.size(), 1u);
    }
    for (int32_t next : NextUnlockIds(u)) {
      ASSERT_TRUE(unlocks.HasRow(next)) << next;
      // A pad may only reveal pads of its own scene; a link into another street would open
      // something the player cannot see there.
      EXPECT_EQ(UnlockMapId(*unlocks.GetRow(next)), scene) << next;
    }
    EXPECT_TRUE(ParseIntList(u.NextID));
    // The two columns are read as pairs, so two function types need two values.
    EXPECT_EQ(SplitListSkipEmpty(u.FunctionType).size(), SplitListSkipEmpty(u.TypeValues).size());
    for (int32_t opened : ScenesOpenedBy(u)) EXPECT_TRUE(T<TBStageBase>().HasRow(opened));
    for (int32_t guest : GuestKinds(u)) EXPECT_TRUE(T<TBNpcBase>().HasRow(guest)) << guest;
    for (int32_t entry : ArchiveIds(u)) EXPECT_TRUE(T<TBarchives>().HasRow(entry)) << entry;
    // Any bought row can become the scene's latest one.
    for (UnlockPrice price : {UnlockPrice::Salmon, UnlockPrice::Beer, UnlockPrice::Tip, UnlockPrice::Sunbath,
                              UnlockPrice::CustomerTips, UnlockPrice::BigEater})
      EXPECT_TRUE(LatestPrice(&u, price)) << static_cast<int>(price);
  }
}

// Walks the NextUnlockIds links from the stage's first pad and then looks for pads of that stage
// that the walk missed. Such a pad could never be shown or bought.
TEST_F(ShippedTables, EveryPadOfAStageIsReachableFromItsFirst) {
  const auto& unlocks = T<TBUnlockBase>();
  for (const TBStageBase& s : T<TBStageBase>().GetAllRows()) {
    std::set<int32_t> seen;
    // Pads still to visit. The last one added is taken first, but the order does not affect the
    // result.
    std::vector<int32_t> open = {*InitialPointId(s)};
    while (!open.empty()) {
      int32_t id = open.back();
      open.pop_back();
      // A pad revealed by two others is expanded once, and a loop in the links ends here instead
      // of running forever.
      if (!seen.insert(id).second) continue;
      for (int32_t next : NextUnlockIds(*unlocks.GetRow(id))) open.push_back(next);
    }
    // Goes through the whole table and not the visited set, since an unreachable pad is by
    // definition absent from that set.
    for (const TBUnlockBase& u : unlocks.GetAllRows())
      if (UnlockMapId(u) == s.Id) {
        EXPECT_TRUE(seen.contains(u.Id)) << "pad " << u.Id << " of stage " << s.Id;
      }
  }
}

// Each pad along a street costs more than the pad that shows it and brings no fewer guests and no
// smaller offline gain: the street's income rises with every unlock and the pads grow apart.
TEST_F(ShippedTables, PricesAndIncomeRiseAlongEveryStreet) {
  const auto& unlocks = T<TBUnlockBase>();
  for (const TBUnlockBase& u : unlocks.GetAllRows()) {
    for (int32_t next : NextUnlockIds(u)) {
      const TBUnlockBase* child = unlocks.GetRow(next);
      ASSERT_NE(child, nullptr) << u.Id << " -> " << next;
      SCOPED_TRACE(testing::Message() << u.Id << " -> " << next);
      // Strictly greater, which also rules out loops: a cost cannot keep rising and return to
      // where it began. Guests and offline gain may stay level from one pad to the next.
      EXPECT_GT(child->Cost, u.Cost);
      EXPECT_GE(child->GuestNum, u.GuestNum);
      EXPECT_GE(child->OfflineGain, u.OfflineGain);
    }
  }
}

TEST_F(ShippedTables, LevelRowsForEveryReachableLevel) {
  // The scene is part of the key because levels are looked up per scene, so the same target in two
  // scenes is counted separately. A new key starts at zero, and a target without level pads gets
  // no entry.
  std::map<std::pair<int32_t, int32_t>, int> buildingPads, rolePads;  // (scene, target) -> level pads
  for (const TBUnlockBase& u : T<TBUnlockBase>().GetAllRows()) {
    if (u.UnlockType == 3) ++rolePads[{*UnlockMapId(u), UnlockTargets(u).at(0)}];
    if (u.UnlockType == 4) ++buildingPads[{*UnlockMapId(u), UnlockTargets(u).at(0)}];
  }
  // Level 1 exists before a level pad is bought and each pad adds one, so two pads on a building
  // need rows for levels 1, 2 and 3.
  for (auto [key, pads] : buildingPads)
    for (int level = 1; level <= pads + 1; ++level)
      EXPECT_NE(FindBuildLevelRow(T<TBBuildUpgradeBase>(), key.first, key.second, level), nullptr)
          << "building " << key.second << " level " << level << " in scene " << key.first;
  for (auto [key, pads] : rolePads)
    for (int level = 1; level <= pads + 1; ++level)
      EXPECT_NE(FindCharacterLevelRow(T<TBCharacterUpgradeBase>(), key.first, key.second, level), nullptr)
          << "kind " << key.second << " level " << level << " in scene " << key.first;
}

// Collects which folders name each template. A name may recur within one folder but not in two: a
// template listed for both Items and Preload has a set of size 2 and fails.
TEST_F(ShippedTables, TemplateNamesAreSetAndUniqueAcrossFolders) {
  std::map<std::string, std::set<std::string>> folders;  // name -> folders naming it
  for (const std::string& name : kPreloadedTemplates) folders[name].insert("Preload");
  int cash = 0;
  for (const TBItemBase& i : T<TBItemBase>().GetAllRows()) {
    EXPECT_FALSE(i.Prefab.empty()) << "item " << i.Id;
    folders[i.Prefab].insert("Items");
    // The comparison adds 1 or 0, so this counts the rows whose template is Cash.
    cash += i.Prefab == "Cash";
  }
  EXPECT_EQ(cash, 1) << "one item is the bill";
  std::set<std::string> looks;
  for (const TBCharacterPrefab& c : T<TBCharacterPrefab>().GetAllRows()) {
    EXPECT_FALSE(c.Prefab.empty()) << "look " << c.Id;
    // Looks are stricter than items: two rows may not share a template even though both are in the
    // same folder.
    EXPECT_TRUE(looks.insert(c.Prefab).second) << "two looks share " << c.Prefab;
    folders[c.Prefab].insert("Characters");
  }
  for (const TBBuildUpgradeBase& b : T<TBBuildUpgradeBase>().GetAllRows()) {
    EXPECT_FALSE(b.BuildPrefabs.empty()) << "level row " << b.Id;
    EXPECT_FALSE(b.ChairPrefabs.empty()) << "level row " << b.Id;
    // Buildings and chairs go under one label, so several level rows can reuse a template without
    // a clash.
    folders[b.BuildPrefabs].insert("Prefabs");
    folders[b.ChairPrefabs].insert("Prefabs");
  }
  for (const auto& [name, where] : folders) EXPECT_EQ(where.size(), 1u) << name << " is in more than one folder";
}

TEST_F(ShippedTables, ItemsAndDishes) {
  const auto& items = T<TBItemBase>();
  // The largest Cash of any stage, so that a dish is worth a bill in whichever street it is sold.
  // With stages at 5 and 20 the bill is 20, and a dish costing 15 fails.
  int32_t bill = 0;
  for (const TBStageBase& s : T<TBStageBase>().GetAllRows()) bill = std::max(bill, s.Cash);
  for (const TBItemBase& i : items.GetAllRows()) {
    SCOPED_TRACE("item " + std::to_string(i.Id));
    EXPECT_TRUE(ProductSource(i));
    EXPECT_GT(i.Height, 0);
    // Zero in Output or CostShow means that there is no linked item; other values must be item
    // ids.
    if (i.Output != 0) {
      const TBItemBase* dish = items.GetRow(i.Output);
      ASSERT_NE(dish, nullptr);
      EXPECT_GE(dish->Cost, bill) << "a dish sells for at least one bill";
    }
    if (i.CostShow != 0) {
      EXPECT_TRUE(items.HasRow(i.CostShow));
    }
  }
  for (int32_t fixed : {1008, 1009, 21008, 21009, 2017, 2018}) EXPECT_TRUE(items.HasRow(fixed)) << fixed;
  for (const TBUnlockBase& u : T<TBUnlockBase>().GetAllRows()) {
    // Salmon and beer prices belong to one street, so they are held to that street's own Cash and
    // not to the largest one.
    int32_t sceneBill = T<TBStageBase>().GetRow(*UnlockMapId(u))->Cash;
    EXPECT_GE(*LatestPrice(&u, UnlockPrice::Salmon), sceneBill) << u.Id;
    EXPECT_GE(*LatestPrice(&u, UnlockPrice::Beer), sceneBill) << u.Id;
  }
}

TEST_F(ShippedTables, CharactersCustomersAndSkins) {
  std::set<std::string> templates = CharacterTemplates();
  for (const TBCharacterBase& c : T<TBCharacterBase>().GetAllRows()) {
    EXPECT_FALSE(OutfitNames(c).empty()) << c.Id;
    // A misspelt outfit would name a template that has no CharacterPrefab row.
    for (std::string_view outfit : OutfitNames(c)) EXPECT_TRUE(templates.contains(std::string(outfit))) << outfit;
    EXPECT_TRUE(ParsePoint(c.StayPoint)) << c.Id;
    EXPECT_TRUE(ParseIntList(c.PutList));
    EXPECT_TRUE(ParseIntList(c.ProcessIine));
  }
  ASSERT_NE(T<TBCharacterBase>().GetRow(20901), nullptr);
  EXPECT_EQ(T<TBCharacterBase>().GetRow(20901)->Type, 9);
  for (int32_t id : {9999, 8887, 8888}) EXPECT_TRUE(T<TBNpcBase>().HasRow(id)) << id;
  for (const TBNpcBase& n : T<TBNpcBase>().GetAllRows()) {
    EXPECT_FALSE(LookIds(n).empty()) << n.Id;
    for (int32_t look : LookIds(n)) EXPECT_TRUE(T<TBCharacterPrefab>().HasRow(look)) << look;
    // An order asks for at least one item, and a fixed count such as 1 to 1 is allowed.
    std::optional<IntRange> order = OrderCountRange(n);
    ASSERT_TRUE(order) << n.Id;
    EXPECT_GE(order->min, 1);
    EXPECT_LE(order->min, order->max);
  }
  const TBCloth* basic = T<TBCloth>().GetRow(10001);
  ASSERT_NE(basic, nullptr);
  // Outfit 10001 must be a cash purchase with an amount of zero, so it costs the player nothing.
  EXPECT_TRUE(IsBoughtWithCash(*basic));
  EXPECT_EQ(basic->Amount, 0);
  for (int32_t gift : {10002, 10003}) EXPECT_TRUE(T<TBCloth>().HasRow(gift)) << gift;
  for (const TBCloth& c : T<TBCloth>().GetAllRows()) {
    // Type is stored as text but has to read as a whole number.
    EXPECT_TRUE(ParseIntText(c.Type)) << c.Id;
    EXPECT_TRUE(templates.contains(c.Prefab)) << c.Prefab;
  }
  for (const TBSkinSheet& s : T<TBSkinSheet>().GetAllRows()) {
    EXPECT_TRUE(templates.contains(s.PrefabName)) << s.PrefabName;
    EXPECT_FALSE(SplitListSkipEmpty(s.Texture).empty());
  }
}

TEST_F(ShippedTables, SideActivities) {
  const auto& dances = T<TBDance>();
  // Ids must run from 1 without gaps. Three rows with ids 1, 2 and 4 fail at 3.
  for (int32_t id = 1; id <= static_cast<int32_t>(dances.Count()); ++id) EXPECT_TRUE(dances.HasRow(id)) << id;
  for (const TBMakewine& w : T<TBMakewine>().GetAllRows()) {
    // A fixed seed, renewed for each row, makes the draw the same on every run and independent of
    // the row order.
    std::mt19937 rng(1);
    auto order = DrawWineOrder(w, rng);
    ASSERT_TRUE(order) << w.Id;
    for (const WineNeed& need : *order) EXPECT_TRUE(T<TBItemBase>().HasRow(need.itemId)) << need.itemId;
  }
  for (const TBLocus& l : T<TBLocus>().GetAllRows()) {
    EXPECT_TRUE(ParseRange(l.Refresh));
    EXPECT_TRUE(ParsePoint(l.StartPoint));
    EXPECT_TRUE(ParsePoint(l.DefensePoint));
    EXPECT_TRUE(ParsePoint(l.AttackPoint));
    EXPECT_TRUE(T<TBUnlockBase>().HasRow(l.StartupID));
    EXPECT_TRUE(T<TBStageBase>().HasRow(l.Strage));
  }
  std::map<int32_t, float> groupWeights;
  for (const TBFishing& f : T<TBFishing>().GetAllRows()) {
    // Adds up the weights of each group, starting from zero for a new group. Weights of 0.5, 0.25
    // and 0.25 reach the 1 required below, while 0.5 and 0.25 alone do not.
    groupWeights[f.OutputsGrouped] += f.Weight;
    EXPECT_TRUE(T<TBItemBase>().HasRow(f.OutId)) << f.Id;
  }
  for (auto [group, sum] : groupWeights) EXPECT_GE(sum, 1.0f) << "pier type " << group;
  for (const TBPriceTag& p : T<TBPriceTag>().GetAllRows()) {
    EXPECT_TRUE(ParseIntList(p.Bulid));
    EXPECT_TRUE(ParseIntList(p.Price));
    EXPECT_TRUE(T<TBStageBase>().HasRow(p.Scene));
    // The beer and salmon signs draw the prices the street's unlocks set; the others name dishes.
    const bool beer = p.PrefabsName == "BeerBoard", salmon = p.PrefabsName == "Salmon_Board";
    if (!beer && !salmon) {
      for (int32_t item : PriceItemIds(p)) EXPECT_TRUE(T<TBItemBase>().HasRow(item)) << item;
      continue;
    }
    // Sets, because many unlocks can repeat a price and order does not matter. Beer prices of 8, 8
    // and 12 in a street need a sign that lists 8 and 12.
    std::set<int32_t> drawn, set;
    for (int32_t v : PriceItemIds(p)) drawn.insert(v);
    for (const TBUnlockBase& u : T<TBUnlockBase>().GetAllRows())
      if (u.MapID == std::to_string(p.Scene)) set.insert(std::stoi(beer ? u.BeerPrice : u.SalmonPrice));
    // Equality works both ways: a price without a drawing fails, and so does a drawing for a price
    // that no unlock of the street sets.
    EXPECT_EQ(drawn, set) << p.PrefabsName << ": a drawing for every price the street sets";
  }
  const auto& steer = T<TBSteer>();
  EXPECT_GE(steer.Count(), 9u);
  for (const TBSteer& s : steer.GetAllRows()) EXPECT_TRUE(SteerPoint(s)) << s.Id;
  for (int32_t guide : {1000, 1001, 1002, 1003, 1004, 1005, 1007, 1008}) EXPECT_TRUE(steer.HasRow(guide)) << guide;
}

TEST_F(ShippedTables, Constants) {
  const auto& consts = T<TBConst>();
  for (auto [id, form] : kConstants) {
    SCOPED_TRACE("constant " + std::to_string(id));
    std::string_view value = ConstValue(consts, id);
    // Checked first, so that an absent or blank constant is reported as such and not as a wrong
    // form.
    ASSERT_FALSE(value.empty());
    switch (form) {
      case ConstForm::Int: EXPECT_TRUE(ConstInt(consts, id)); break;
      case ConstForm::Float: EXPECT_TRUE(ConstFloat(consts, id)); break;
      case ConstForm::IntPair: {
        std::optional<IntRange> range = ConstRange(consts, id);
        ASSERT_TRUE(range);
        // The ends must differ: 3 to 3 fails here, although OrderCountRange may have equal ends.
        EXPECT_LT(range->min, range->max);
        break;
      }
      // A list that does not parse counts as empty, so it fails the size check instead of being
      // dereferenced.
      case ConstForm::IntTriple: EXPECT_EQ(ConstIntList(consts, id).value_or(std::vector<int32_t>{}).size(), 3u); break;
      case ConstForm::Point: EXPECT_TRUE(ConstPoint(consts, id)); break;
      case ConstForm::IntList: {
        std::optional<std::vector<int32_t>> items = ConstIntList(consts, id);
        ASSERT_TRUE(items);
        EXPECT_FALSE(items->empty());
        for (int32_t item : *items) EXPECT_TRUE(T<TBItemBase>().HasRow(item)) << item;
        break;
      }
    }
  }
  // Parsing as an integer is not enough for these two: zero has the right form but must be
  // refused.
  EXPECT_GT(*ConstInt(consts, 33), 0) << "the ground bill value divides by it";
  EXPECT_GT(*ConstInt(consts, 17), 0);
}

TEST_F(ShippedTables, EveryNamedTextAndSoundExists) {
  // Gathers the ids first, from the fixed list and from the tables, so a text used in many places
  // is looked up once.
  std::set<int32_t> words(std::begin(kFixedWords), std::end(kFixedWords));
  for (const TBStageBase& s : T<TBStageBase>().GetAllRows()) words.insert(s.Words);
  for (const TBUnlockBase& u : T<TBUnlockBase>().GetAllRows()) words.insert(u.Words);
  for (const TBWonder& w : T<TBWonder>().GetAllRows()) words.insert(w.Words);
  for (const TBEvaluate& e : T<TBEvaluate>().GetAllRows()) words.insert(e.Comments);
  for (const TBarchives& a : T<TBarchives>().GetAllRows()) {
    words.insert(a.ItemName);
    words.insert(a.ItemDescribe);
    for (int32_t line : IntListOrEmpty(a.Iformation)) words.insert(line);
    // Zero means that the entry has no special text and must not be looked up as a Words id.
    if (a.SpecialIformation != 0) words.insert(a.SpecialIformation);
  }
  for (int32_t id : words) {
    const TBWords* row = T<TBWords>().GetRow(id);
    ASSERT_NE(row, nullptr) << "Words " << id;
    // Both languages are required, so a new text cannot be added in one of them alone.
    EXPECT_FALSE(row->ChineseSimplified.empty()) << id;
    EXPECT_FALSE(row->English.empty()) << id;
  }
  for (int32_t id : kFixedSounds) EXPECT_TRUE(T<TBAudio>().HasRow(id)) << "Audio " << id;
  for (const TBAudio& a : T<TBAudio>().GetAllRows()) EXPECT_FALSE(a.AudioName.empty()) << a.Id;
}

TEST_F(ShippedTables, HandbookEntries) {
  for (const TBarchives& a : T<TBarchives>().GetAllRows()) {
    SCOPED_TRACE("entry " + std::to_string(a.Id));
    EXPECT_GE(a.ItemType, 1);
    EXPECT_LE(a.ItemType, 4);
    EXPECT_GE(a.Trigger, 1);
    EXPECT_LE(a.Trigger, 3);
    // Trigger decides which table ItemId points into: 2 means an item and 3 a character look. For
    // trigger 1 the value is not checked.
    if (a.Trigger == 2) {
      EXPECT_TRUE(T<TBItemBase>().HasRow(a.ItemId));
    }
    if (a.Trigger == 3) {
      EXPECT_TRUE(T<TBCharacterPrefab>().HasRow(a.ItemId));
    }
    EXPECT_LE(IntListOrEmpty(a.Iformation).size(), 2u);
  }
}

// The main tutorial: the starting cash buys the first two pads, which open a pier, a kitchen for its
// catch, a table and a register with customers; what is left buys nothing they reveal.
TEST_F(ShippedTables, FirstStreetFitsTheMainTutorial) {
  const auto& unlocks = T<TBUnlockBase>();
  const TBStageBase& stage = *T<TBStageBase>().GetRow(1);
  const TBUnlockBase& first = *unlocks.GetRow(*InitialPointId(stage));
  std::vector<int32_t> afterFirst = NextUnlockIds(first);
  // Also guards the read of afterFirst[0] below.
  ASSERT_EQ(afterFirst.size(), 1u) << "step 1 points at one pad";
  const TBUnlockBase& second = *unlocks.GetRow(afterFirst[0]);
  EXPECT_EQ(first.UnlockType, 1);
  EXPECT_EQ(second.UnlockType, 1);

  // With a reward of 100 and pads at 30 and 50, 20 is left, so every pad revealed by the second
  // one must cost at least 21.
  int32_t left = stage.Reward - first.Cost - second.Cost;
  EXPECT_GE(left, 0) << "the starting cash pays for the first two pads";
  for (int32_t next : NextUnlockIds(second)) EXPECT_LT(left, unlocks.GetRow(next)->Cost) << next;

  // Pools the buildings of both pads, since the four types only have to be present together. The
  // loop after it keeps the register out of the first pad, so it must come with the second.
  std::set<int32_t> types;
  for (const TBUnlockBase* pad : {&first, &second})
    for (int32_t building : UnlockTargets(*pad)) types.insert(TypeOfBuildingId(building));
  for (int32_t type : {kPierType, kKitchenType, kTableType, kRegisterType}) EXPECT_TRUE(types.contains(type)) << type;
  for (int32_t building : UnlockTargets(first))
    EXPECT_NE(TypeOfBuildingId(building), kRegisterType) << "no income before the register steps";

  // An item whose source cannot be read compares unequal to the pier type and is passed over.
  const TBItemBase* catchItem = T<TBItemBase>().FindRow([](const TBItemBase& i) { return ProductSource(i) == kPierType; });
  ASSERT_NE(catchItem, nullptr) << "the pier catches something";
  EXPECT_NE(catchItem->Output, 0) << "and the kitchen cooks it";

  EXPECT_GT(std::max(first.GuestNum, second.GuestNum), 0);
  // One of the two pads naming guests is enough; this fails when both lists are empty.
  EXPECT_FALSE(GuestKinds(second).empty() && GuestKinds(first).empty());

  // Steer rows 0 and 1 point at the two pads.
  EXPECT_EQ(SteerPointAt(T<TBSteer>(), 0), UnlockPosition(first));
  // Moving either pad means changing its Steer row too, since the points must be equal and not
  // merely close.
  EXPECT_EQ(SteerPointAt(T<TBSteer>(), 1), UnlockPosition(second));
}

}  // namespace
}  // namespace game
