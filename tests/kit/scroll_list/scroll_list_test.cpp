/*
 * Drives a list that keeps views just for the rows in sight, and checks which indices have a view,
 * where the views sit and how they are reused. Rows serves as both sources the list needs: it
 * lends and takes back view objects, and it notes which index a view was asked to show. ListScreen
 * connects it to a list of 100-unit rows with a viewport k rows high. Tests call RefillCells
 * first, then scroll, drag, refresh or clear, and compare the list's views with those notes.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/ui/ui_test_util.h"
#include "kit/scroll_list/scroll_list.h"

using namespace engine;
using uitest::UiScreen;

namespace {

// Keeps idle views on a stack and records what the list asks for.
struct Rows : kit::ScrollRowSource, kit::ScrollDataSource {
  GameObject* pool = nullptr;
  std::vector<Transform*> idle;
  // Counts creations and not reuse, so it equals the largest number of views out at one time.
  int made = 0;
  std::vector<int> provided;
  // The latest index given to a view; recycling a view overwrites its entry.
  std::map<Transform*, int> shows;

  // The index is ignored because all rows share one kind of view. A reused view was switched off
  // by ReturnObject, so it has to be activated again.
  GameObject* GetObject(int) override {
    GameObject* g;
    if (!idle.empty()) {
      g = &idle.back()->gameObject();
      idle.pop_back();
    } else {
      g = GameObject::Create("row", &pool->transform());
      g->AddComponent<RectTransform>()->SetSizeDelta({300, 100});
      ++made;
    }
    g->SetActive(true);
    return g;
  }
  void ReturnObject(Transform* view) override {
    view->gameObject().SetActive(false);
    view->SetParent(&pool->transform(), false);
    idle.push_back(view);
  }
  void ProvideData(Transform* view, int index) override {
    provided.push_back(index);
    shows[view] = index;
  }
};

struct ListScreen : UiScreen {
  Rows rows;
  kit::ScrollList* list;
  ListScreen(int count, int k) {
    rows.pool = GameObject::Create("pool");
    list = Widget<kit::ScrollList>("LoopSv", canvasObject, {}, {300, 100.0f * k});
    list->gameObject().AddComponent<Image>();
    list->rowSource = &rows;
    list->dataSource = &rows;
    list->rowSize = 100;
    list->viewportRows = k;
    list->totalCount = count;
  }
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (auto& [i, v] : list->views()) out.push_back(i);
    return out;
  }
};

TEST(ScrollList, ShowsOnlyTheViewportsRowsAndRecyclesTheirViews) {
  ListScreen ui(20, 3);
  ui.list->RefillCells();
  EXPECT_EQ(ui.Shown(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ui.rows.provided, (std::vector<int>{0, 1, 2}));
  ui.list->ScrollBy(50);  // half a row: four rows in part
  EXPECT_EQ(ui.Shown(), (std::vector<int>{0, 1, 2, 3}));
  // The viewport now covers 100 to 400. Row 0 ends exactly at 100, and a row that merely touches
  // the edge gets no view.
  ui.list->ScrollBy(50);
  EXPECT_EQ(ui.Shown(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ui.rows.idle.size(), 1u);  // row 0's view went back
  // 100 + 30 * 55 = 1750 would pass the end; the limit is 20 * 100 - 300 = 1700.
  for (int i = 0; i < 30; ++i) ui.list->ScrollBy(55);
  EXPECT_EQ(ui.Shown(), (std::vector<int>{17, 18, 19}));  // clamped at the end
  EXPECT_FLOAT_EQ(ui.list->offset(), 1700);
  EXPECT_LE(ui.rows.made, 4);  // never more views than rows in part view
  // Every shown view holds the data of its own row.
  for (auto& [i, v] : ui.list->views()) EXPECT_EQ(ui.rows.shows[v.Get()], i);
}

TEST(ScrollList, RowsArePlacedFromTheTopByIndexAndOffset) {
  ListScreen ui(10, 3);
  ui.list->spacing = 10;
  // With spacing, rows start 110 apart, so starting at row 2 means offset 220. Row 3 begins at
  // 330, which is 110 below the top of the viewport.
  ui.list->RefillCells(2);
  EXPECT_EQ(ui.Shown(), (std::vector<int>{2, 3, 4}));
  auto* rt = ui.list->ViewOf(3)->gameObject().GetComponent<RectTransform>();
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{0, -110}));
  EXPECT_EQ(rt->pivot(), (Vec2{0, 1}));
  EXPECT_EQ(ui.list->ViewOf(3)->parent(), &ui.list->transform());
}

TEST(ScrollList, FewRowsRefillRefreshAndClear) {
  ListScreen ui(2, 5);
  // Start row 4 does not exist and two rows (200) fit in the viewport (500), so the list stays at
  // offset 0 and shows both.
  ui.list->RefillCells(4);
  EXPECT_EQ(ui.Shown(), (std::vector<int>{0, 1}));
  EXPECT_EQ(ui.list->MaxOffset(), 0);
  ui.rows.provided.clear();
  ui.list->RefreshCells();
  EXPECT_EQ(ui.rows.provided, (std::vector<int>{0, 1}));
  ui.list->ClearCells();
  EXPECT_TRUE(ui.list->views().empty());
  EXPECT_EQ(ui.rows.idle.size(), 2u);
  ui.list->totalCount = 0;
  ui.list->RefillCells();
  EXPECT_TRUE(ui.list->views().empty());
}

TEST(ScrollList, DraggingScrollsByThePointerInCanvasUnits) {
  ListScreen ui(20, 3);
  ui.list->RefillCells();
  ui.Press({480, 270});
  ui.input().PointerMove({480, 300});  // past the threshold: 30 px up
  ui.Frame();
  // The scroll counts from the press, including the pixels spent on the threshold: 420 - 270 =
  // 150, which brings rows 1 to 4 into 150..450.
  ui.input().PointerMove({480, 420});
  ui.Frame();
  ui.Release({480, 420});
  EXPECT_FLOAT_EQ(ui.list->offset(), 150);
  EXPECT_EQ(ui.Shown(), (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
