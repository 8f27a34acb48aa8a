/*
 * Holds the registered row types to their text format and the startup list to its tables. The
 * parameterised suite loads one generated row per table, first with the right number of fields and
 * then with one fewer. The other two tests check the names in the startup list, and how the name
 * in a load request picks a row type and a table. RegisterDataRowTypes has to come before a load,
 * since a name without a row type is refused.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/log.h"
#include "engine/main_thread_queue.h"
#include "framework/data_table/data_table_service.h"
#include "game/data/data_tables.h"
#include "game/data/text_rows.h"

namespace game {
namespace {

struct ColumnCount {
  const char* table;
  int columns;
};

// A row line with `fields` data fields of "1" (valid for int, float and text columns alike).
std::string RowOf(int fields) {
  // The line opens with a TAB, so field 0 stays empty: RowOf(3) gives TAB 1 TAB 1 TAB 1, which is
  // three data fields.
  std::string line;
  for (int i = 0; i < fields; ++i) line += "\t1";
  return line;
}

class RowTypeColumns : public ::testing::TestWithParam<ColumnCount> {};

TEST_P(RowTypeColumns, NeedsExactlyItsColumns) {
  const ColumnCount& c = GetParam();
  {
    fw::DataTableService service;
    RegisterDataRowTypes(service);
    EXPECT_TRUE(service.LoadFromText(c.table, RowOf(c.columns) + "\n")) << c.table;
    ASSERT_NE(service.GetDataTable(c.table), nullptr);
    EXPECT_EQ(service.GetDataTable(c.table)->Count(), 1u);
  }
  {
    engine::LogCapture quiet;
    fw::DataTableService service;
    RegisterDataRowTypes(service);
    // Build has 3 columns, so it gets 2 fields here and must be refused, not filled up with
    // defaults.
    EXPECT_FALSE(service.LoadFromText(c.table, RowOf(c.columns - 1) + "\n")) << c.table << " with one field too few";
  }
}

INSTANTIATE_TEST_SUITE_P(
    AllTables, RowTypeColumns,
    ::testing::Values(ColumnCount{"StageBase", 17}, ColumnCount{"UnlockBase", 24}, ColumnCount{"BuildUpgradeBase", 14},
                      ColumnCount{"CharacterUpgradeBase", 13}, ColumnCount{"SpecialPlay", 11}, ColumnCount{"Wonder", 10},
                      ColumnCount{"UpgradeBase", 15}, ColumnCount{"Build", 3}, ColumnCount{"ItemBase", 14},
                      ColumnCount{"CharacterBase", 10}, ColumnCount{"CharacterPrefab", 4}, ColumnCount{"NpcBase", 7},
                      ColumnCount{"Cloth", 6}, ColumnCount{"SkinSheet", 3}, ColumnCount{"ItemRoute", 8},
                      ColumnCount{"Dance", 6}, ColumnCount{"Fishing", 7}, ColumnCount{"Locus", 15},
                      ColumnCount{"Makewine", 6}, ColumnCount{"PriceTag", 5}, ColumnCount{"Steer", 3},
                      ColumnCount{"TakeAway", 7}, ColumnCount{"Quest", 12}, ColumnCount{"Words", 5},
                      ColumnCount{"Audio", 4}, ColumnCount{"Const", 4}, ColumnCount{"Entry", 5},
                      ColumnCount{"Evaluate", 3}, ColumnCount{"archives", 11}),
    [](const auto& info) { return std::string(info.param.table); });

TEST(RowTypes, StartupListHasEveryLoadedTableOnce) {
  fw::DataTableService service;
  RegisterDataRowTypes(service);
  std::set<std::string_view> names;
  for (const StartupDataTable& t : kStartupDataTables) {
    EXPECT_TRUE(service.HasRowType(t.name)) << t.name;
    // The comparison is case sensitive: the table archives needs the row type TBarchives.
    EXPECT_EQ(std::string("TB") + std::string(t.name), t.rowType);
    names.insert(t.name);
  }
  // The set counts distinct names: the 29 tables of the suite above less the five listed below
  // leave 24.
  EXPECT_EQ(names.size(), 24u);
  for (const char* never : {"UpgradeBase", "Build", "ItemRoute", "TakeAway", "Quest"}) EXPECT_FALSE(names.contains(never));
  EXPECT_EQ(DataTableAssetPath("Words"), "Assets/GameAssets/Configs/Tables/Words.txt");
  EXPECT_EQ(DataTableAssetPath("Words", true), "Assets/GameAssets/Configs/Tables/Words.bytes");
}

TEST(RowTypes, LoadDataTableNameRules) {
  // Declared before the service so that it is destroyed after it, because the reader keeps a
  // reference to the queue.
  engine::MainThreadQueue queue;
  fw::DataTableService service;
  RegisterDataRowTypes(service);
  service.SetTextReader([&queue](const std::string&, fw::TextReadDone done) {
    queue.Post([done = std::move(done)] { done({true, "\t1\t中文\tEnglish\t\t0\n", {}}); });
  });
  engine::LogCapture quiet;
  EXPECT_TRUE(service.LoadDataTable("Words", "a", nullptr));
  EXPECT_TRUE(service.LoadDataTable("Words_Extra", "b", nullptr));
  // One underscore splits a name into row type and table name, so Words_Extra holds Words rows
  // under the name Extra. A second underscore is refused at once, as is an unknown row type.
  EXPECT_FALSE(service.LoadDataTable("Words_A_B", "c", nullptr));
  EXPECT_FALSE(service.LoadDataTable("Nothing", "d", nullptr));
  // The reader only posts its answer, so the two accepted loads finish here.
  queue.Drain();
  EXPECT_EQ(service.TableCount(), 2u);
  ASSERT_NE(service.GetDataTable<TBWords>(), nullptr);
  ASSERT_NE(service.GetDataTable<TBWords>("Extra"), nullptr);
  EXPECT_EQ(service.GetDataTable<TBWords>()->GetRow(1)->English, "English");
  EXPECT_EQ(service.GetDataTable<TBWords>("Extra")->GetRow(1)->ChineseSimplified, "中文");
}

}  // namespace
}  // namespace game
