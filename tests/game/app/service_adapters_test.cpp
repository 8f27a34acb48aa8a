// Cells of the shipped design tables read by table and column name, as the sound, language and
// constant helpers ask for them.
#include <gtest/gtest.h>

#include <string>

#include "engine/main_thread_queue.h"
#include "framework/data_table/data_table_service.h"
#include "framework/data_table/table_text_reader.h"
#include "game/data/data_tables.h"
#include "game/app/service_adapters.h"

namespace game {
namespace {

// Works on the table files in the source tree, not on made-up rows, so an edit to a listed cell
// has to be matched here. Row 99999, the column Category and the table Nope show that a miss at
// each level is reported through the return value.
TEST(DataTableAdapterCells, ServesTheCellsItsHelpersAskFor) {
  fw::DataTableService tables;
  RegisterDataRowTypes(tables);
  engine::MainThreadQueue queue;
  tables.SetTextReader(fw::MakeContentTextReader(LADLE_SOURCE_DIR "/content", fw::DeferTo(queue)));
  DataTableAdapter adapter(tables);
  for (const char* t : {"Const", "Audio", "StageBase", "Words"}) tables.LoadDataTable(t, DataTableAssetPath(t), nullptr);
  // The reader was given this queue to defer to, so the queue is drained before the first cell is
  // read.
  queue.Drain();

  struct Case {
    const char* table;
    int row;
    const char* column;
    bool found;
    const char* text;
  } cases[] = {
      {"Const", 33, "Value", true, "5"},
      {"Audio", 3, "AudioName", true, "item_take"},
      {"StageBase", 1, "Bgm", true, "1"},
      {"Words", 66, "English", true, "Catch the thief first!"},
      {"Words", 66, "ChineseSimplified", true, "先抓住小偷！"},
      {"Audio", 99999, "AudioName", false, ""},
      {"Audio", 3, "Category", false, ""},
      {"Nope", 1, "Value", false, ""},
  };
  for (const Case& c : cases) {
    std::string text;
    EXPECT_EQ(adapter.TryGetCell(c.table, c.row, c.column, text), c.found) << c.table << " " << c.row << " " << c.column;
    // On a miss only the returned bool counts; what the out string then holds is left open.
    if (c.found) {
      EXPECT_EQ(text, c.text) << c.table << " " << c.row;
    }
  }
}

}  // namespace
}  // namespace game
