/*
 * Loads one design table from the fuzz input into a fresh service, then runs the game's row
 * readers over whatever was loaded. The first byte chooses the table and the remaining bytes are
 * its text. The readers ask the service for each table by row type and skip those that come back
 * null, so one pass serves every choice. Their results are thrown away: the point is that reading
 * odd rows must not crash.
 */
#include <random>
#include <vector>

#include "framework/data_table/data_table_service.h"
#include "fuzz/fuzz_entries.h"
#include "game/data/activity_readers.h"
#include "game/data/data_tables.h"
#include "game/data/item_readers.h"
#include "game/data/stage_readers.h"
#include "game/data/text_readers.h"

namespace game::fuzz {
namespace {

// Every row of `T`'s table, when the input loaded one, through `read`.
template <class T, class F>
void EachRow(const fw::DataTableService& service, F read) {
  if (const fw::DataTable<T>* table = service.GetDataTable<T>())
    for (const T& row : table->GetAllRows()) read(row);
}

// The readers the game runs on a loaded table, each on every row (the draws a few times).
void RunReaders(const fw::DataTableService& s) {
  // The fixed seed makes an input draw the same values on every run, so a crash can be replayed.
  // All draws share this generator, so adding or moving one changes the values drawn after it.
  std::mt19937 rng(1);
  // A random reader may take a different branch on each draw, so each is tried three times per
  // row.
  auto draws = [&](auto draw) {
    for (int i = 0; i < 3; ++i) draw();
  };
  EachRow<TBItemBase>(s, [&](const TBItemBase& r) {
    ProductSource(r);
    if (const auto* plays = s.GetDataTable<TBSpecialPlay>()) IsSuppliedBySpecialPlay(r, *plays);
  });
  EachRow<TBCharacterBase>(s, [&](const TBCharacterBase& r) {
    // The comma operator runs these left to right and discards each result.
    StayPointOrOrigin(r), PutListIds(r), ProcessLineIds(r), OutfitNames(r);
    draws([&] { DrawOutfit(r, rng); });
  });
  EachRow<TBCharacterPrefab>(s, [&](const TBCharacterPrefab& r) { draws([&] { DrawHeadIcon(r, rng); }); });
  EachRow<TBNpcBase>(s, [&](const TBNpcBase& r) {
    LookIds(r);
    draws([&] { DrawLookId(r, rng); });
    // A row without an order count range has nothing to draw from, so the draw runs only when the
    // range was read.
    if (auto range = OrderCountRange(r)) draws([&] { DrawOrderCount(*range, rng); });
  });
  EachRow<TBCloth>(s, [&](const TBCloth& r) { IsBoughtWithCash(r); });
  EachRow<TBSkinSheet>(s, [&](const TBSkinSheet& r) { draws([&] { DrawTexture(r, rng); }); });
  EachRow<TBStageBase>(s, [&](const TBStageBase& r) {
    InitialPointId(r), SpecialPlayIds(r), ThiefSpawnPoints(r);
    draws([&] { DrawThiefPoint(r, rng); });
  });
  // Collects the id of every unlock row, so the readers after the loop see a player who has bought
  // everything. It must be filled before they run.
  std::vector<int32_t> bought;
  EachRow<TBUnlockBase>(s, [&](const TBUnlockBase& r) {
    UnlockMapId(r), UnlockPosition(r), IsValidUnlock(r), UnlockTargets(r), NextUnlockIds(r);
    UnlockFunctions(r), ScenesOpenedBy(r), GuestKinds(r), ArchiveIds(r);
    // A new list for each row, starting with kind 1, keeps one row's changes from reaching the
    // next.
    std::vector<int32_t> kinds{1};
    ApplyGuestKinds(kinds, r);
    for (UnlockPrice p : {UnlockPrice::Salmon, UnlockPrice::Beer, UnlockPrice::Tip, UnlockPrice::Sunbath,
                          UnlockPrice::CustomerTips, UnlockPrice::BigEater})
      LatestPrice(&r, p);
    SunbathBasePay(&r), GroundBillValue(&r, 2);
    bought.push_back(r.Id);
  });
  if (const auto* unlocks = s.GetDataTable<TBUnlockBase>())
    CustomerLimit(*unlocks, bought), LatestUnlockRow(*unlocks, bought), ValidUnlocksOfScene(*unlocks, 1);
  EachRow<TBLocus>(s, [&](const TBLocus& r) { draws([&] { DrawWaveSize(r, rng); }); });
  EachRow<TBMakewine>(s, [&](const TBMakewine& r) {
    WineTimeLimit(r);
    draws([&] { DrawWineOrder(r, rng); });
  });
  if (const auto* wines = s.GetDataTable<TBMakewine>()) DrawWineRecipe(*wines, rng);
  EachRow<TBPriceTag>(s, [&](const TBPriceTag& r) { RequiredBuildings(r), PriceItemIds(r); });
  if (const auto* steer = s.GetDataTable<TBSteer>())
    for (size_t i = 0; i < steer->Count(); ++i) SteerPointAt(*steer, i);
  if (const auto* dances = s.GetDataTable<TBDance>()) DrawDanceRow(*dances, rng);
  EachRow<TBDance>(s, [&](const TBDance& r) { TargetMarkFraction(r); });
  // Both calls take the whole table and a pier number, so they run once per pier and not once per
  // row.
  if (const auto* fish = s.GetDataTable<TBFishing>())
    for (int32_t pier : {1, 2}) FishingGroup(*fish, pier), DrawFish(*fish, pier, rng);
  EachRow<TBWords>(s, [&](const TBWords& r) {
    for (int32_t language : {0, 1, 2, 99}) WordsText(r, language);
  });
  // Each constant is read as every type, whatever its text holds, so a reader also meets values
  // written for another type.
  if (const auto* consts = s.GetDataTable<TBConst>())
    for (const TBConst& r : consts->GetAllRows())
      ConstInt(*consts, r.Id), ConstFloat(*consts, r.Id), ConstIntList(*consts, r.Id), ConstRange(*consts, r.Id),
          ConstPoint(*consts, r.Id);
  EachRow<TBarchives>(s, [&](const TBarchives& r) { InformationLines(r); });
  if (const auto* comments = s.GetDataTable<TBEvaluate>())
    CommentsOfKind(*comments, CommentType::Good), CommentsOfKind(*comments, CommentType::Bad);
}

}  // namespace

void FuzzDataTables(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  // The remainder keeps any byte inside the list: with 10 tables, byte 23 would pick index 3.
  const StartupDataTable& table = kStartupDataTables[data[0] % kStartupDataTables.size()];
  fw::DataTableService service;
  RegisterDataRowTypes(service);
  // The load result is not checked here; the null checks in RunReaders decide which readers run.
  service.LoadFromText(table.name, TextAfterSelector(data, size), "fuzz");
  RunReaders(service);
}

}  // namespace game::fuzz
