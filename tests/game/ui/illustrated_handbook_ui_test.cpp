/*
 * Drives the handbook book form and its entry card through real clicks and checks what the player
 * sees, what is stored and which events go out. Each test starts from a fixture that fills the
 * tables, initialises the shared handbook manager and listens for two events. Entries are earned
 * through the manager, which opens a card, or opened by a click on a view in the book. Which of
 * the two happened last is kept in the manager's IsFormManager flag, and that decides whether
 * closing the card leads back to the book.
 */
#include "game/ui/illustrated_handbook_ui.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "game/data/table_test_util.h"
#include "game/frame/common_tip_form.h"
#include "game/frame/event_extension.h"
#include "game/frame/frame_ui_fixture.h"
#include "game/progress/global.h"
#include "game/ui/illustrated_handbook_tip_ui.h"
#include "game/ui/register_handbook_forms.h"

namespace {

using game::IllustratedHandbookManager;
using game::IllustratedHandbookTipUI;
using game::IllustratedHandbookType;
using game::IllustratedHandbookUI;
using Way = game::IllustratedHandbookUnlockType;

// Both names go through AssetUtility::GetUIFormAsset before a form is looked up, so they must
// match the names under which the forms are registered.
constexpr const char* kBook = "IllustratedHandbookUI";
constexpr const char* kCard = "IllustratedHandbookTipUI";

// Every game event delivered, by id.
struct Heard {
  // Kept in order of delivery, with the first event argument read as a bool. An event without
  // arguments is stored as false, so false alone does not prove that an argument was sent.
  std::vector<std::pair<game::CustomEventType, bool>> events;
  void On(const void*, const game::GameEventBase& e) {
    // std::any_cast throws if the first argument holds another type, so On suits events whose
    // first argument, if there is one, is a bool.
    bool flag = e.UserData() && !e.UserData()->empty() ? std::any_cast<bool>(e.UserData()->at(0)) : false;
    events.emplace_back(e.EventType(), flag);
  }
  std::vector<bool> Of(game::CustomEventType type) const {
    std::vector<bool> out;
    for (auto& [t, flag] : events)
      if (t == type) out.push_back(flag);
    return out;
  }
};

// The book has 20 pad entries (ids 1-20) and 12 crops (101-112, earned by taking items 1001-1012),
// one dish and one look. Entry 101 has one further line; 102 two and a green line.
class HandbookFormsTest : public game_test::FrameUiTest {
 protected:
  // The manager is a singleton, so each test sets it up anew: the store is linked and the tables
  // are filled before Init runs at the end.
  HandbookFormsTest() {
    game::RegisterHandbookForms();
    game::Global::Instance().Link(&Store(), nullptr);
    std::vector<std::string> rows;
    for (int i = 1; i <= 20; ++i) rows.push_back(Row(i, 0, 1, 1, "", 0));
    for (int i = 1; i <= 12; ++i) rows.push_back(Row(100 + i, 1000 + i, 2, 2, i == 1 ? "7001" : i == 2 ? "7001|7002|7003" : "", i == 2 ? 7009 : 0));
    rows.push_back(Row(201, 21001, 3, 2, "", 0));
    rows.push_back(Row(301, 101, 4, 3, "", 0));
    // The views point into the strings of rows, so rows must not grow or change between here and
    // LoadArchives.
    std::vector<std::string_view> views(rows.begin(), rows.end());
    LoadArchives(views);
    for (int id : {100, 101, 102, 103, 10003, 7001, 7002, 7003, 7009})
      tables.Set("Words", id, "ChineseSimplified", "w" + std::to_string(id));
    // An entry's name id is 6000 plus its own id, so crop 101 looks up word 6101, "crop1".
    for (int i = 1; i <= 12; ++i) tables.Set("Words", 6100 + i, "ChineseSimplified", "crop" + std::to_string(i));
    data.Load<game::TBConst>({"37\tdelay\tHandbookDelay\t10"});
    IllustratedHandbookManager& m = Handbook();
    m.UseTables(data.Service());
    m.Init();
    game::EventExtension::Subscribe(events, game::CustomEventType::UnlockIllustratedHandbook, &heard, &Heard::On);
    game::EventExtension::Subscribe(events, game::CustomEventType::IllustratedHandbookSign, &heard, &Heard::On);
  }
  // The subscriptions hold the address of heard, a member of this fixture, so both must be removed
  // before it is destroyed. An event added in the constructor needs its partner here.
  ~HandbookFormsTest() override {
    game::EventExtension::Unsubscribe(events, game::CustomEventType::UnlockIllustratedHandbook, &heard, &Heard::On);
    game::EventExtension::Unsubscribe(events, game::CustomEventType::IllustratedHandbookSign, &heard, &Heard::On);
  }

  // Id ItemId PicIId ItemName Name ItemDescribe Iformation SpecialIformation ItemType Trigger Windows
  static std::string Row(int id, int item, int page, int way, const std::string& info, int special) {
    // The fields must stay in the order listed above, because the loader receives plain
    // tab-separated text. The name id is 6000 + id and the description id 6500 + id, which keeps
    // the two ranges apart for ids below 500.
    return std::to_string(id) + "\t" + std::to_string(item) + "\tpic\t" +
           std::to_string(6000 + id) + "\tname\t" + std::to_string(6500 + id) + "\t" + info + "\t" +
           std::to_string(special) + "\t" + std::to_string(page) + "\t" + std::to_string(way) + "\t1";
  }
  void LoadArchives(std::span<const std::string_view> rows) {
    std::string text;
    // Every line starts with a tab, which leaves the first column empty and puts the id in the
    // second.
    for (std::string_view row : rows) text += "\t" + std::string(row) + "\n";
    // A fatal assertion returns from this helper alone. The constructor that called it carries on,
    // and the failure is reported with the test.
    ASSERT_TRUE(data.Service().LoadFromText(game::TBarchives::kTypeName, text).ok);
  }
  static IllustratedHandbookManager& Handbook() { return IllustratedHandbookManager::Instance(); }

  void Click(game::GMButton* button) {
    ASSERT_NE(button, nullptr);
    // Time passes before the press, so two clicks in a row are never handled in the same instant.
    Run(0.35);
    engine::PointerEventData e;
    button->OnPointerClick(e);
  }
  IllustratedHandbookUI* OpenBook() { return Open<IllustratedHandbookUI>(kBook, "Default"); }
  IllustratedHandbookUI* Book() { return Form<IllustratedHandbookUI>(kBook); }
  IllustratedHandbookTipUI* Card() { return Form<IllustratedHandbookTipUI>(kCard); }
  template <class T>
  T* Form(const char* name) {
    // Gives null when no such form is open, so callers can test for absence. The pointer belongs
    // to the UI service and should be fetched again after a form has been closed and reopened.
    fw::UIForm* form = ui->GetUIForm(game::AssetUtility::GetUIFormAsset(name));
    return form ? form->LogicAs<T>() : nullptr;
  }
  size_t OpenCount(const char* name) { return ui->GetUIForms(game::AssetUtility::GetUIFormAsset(name)).size(); }
  // Takes an item whose card pops up, and closes that card as the player would.
  void EarnAndDismiss(int item) {
    // The card must open inside this call, since the next line uses Card() without a check. The
    // item must therefore be one that has not been earned yet, with no other card showing.
    Handbook().UnlockIllustratedHandbookByUnlockType(Way::Get, item);
    Click(Card()->CloseBtn.Get());
    Run(0.4);
  }
  // Looks at the object's own switch and not at its parents. A handle whose object has been
  // destroyed counts as not shown.
  static bool Shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeSelf(); }

  game::testing::Tables data;
  Heard heard;
};

TEST_F(HandbookFormsTest, PagesReuseTheirViewsDestroyingSurplusOnesAndMakingMissingOnes) {
  IllustratedHandbookUI* book = OpenBook();
  ASSERT_NE(book, nullptr);
  ASSERT_EQ(book->Tabs().size(), 4u);
  std::vector<std::string> titles;
  for (auto& [page, tab] : book->Tabs()) titles.push_back(tab.Title->text);
  EXPECT_EQ(titles, (std::vector<std::string>{"w100", "w101", "w102", "w103"}));
  EXPECT_EQ(book->CurrentPage(), IllustratedHandbookType::Point);
  ASSERT_EQ(book->Views().size(), 20u);
  // These handles outlive the page change. A handle turns false once its object is destroyed,
  // which is how the test tells reused views from removed ones.
  std::vector<engine::Handle<engine::GameObject>> first;
  for (auto& v : book->Views()) first.push_back(v.View);

  // Moves the list away from the top first, otherwise the value 1 expected after the page change
  // would prove nothing.
  book->ListScrollbar->SetValue(0);
  Click(book->Tabs().at(IllustratedHandbookType::Crop).Button.Get());
  Step();
  ASSERT_EQ(book->Views().size(), 12u);
  EXPECT_FLOAT_EQ(book->ListScrollbar->value(), 1) << "a new page starts at the top";
  // Going from 20 entries to 12 keeps views 0 to 11 and destroys views 12 to 19.
  for (size_t k = 0; k < 20; ++k) EXPECT_EQ(static_cast<bool>(first[k]), k < 12) << "view " << k;
  for (size_t k = 0; k < 12; ++k) EXPECT_EQ(book->Views()[k].View.Get(), first[k].Get());
  // Crop ids start at 101, so index 3 must carry entry 104. This shows that a reused view got new
  // data and not just a new place.
  EXPECT_EQ(book->Views()[3].Data->ID, 104);
  const std::string atlas = "Assets/GameAssets/UI/UIAtlas/";
  auto box = [&](IllustratedHandbookType page) {
    return book->Tabs().at(page).Button->gameObject().GetComponent<engine::Image>()->sprite;
  };
  EXPECT_EQ(box(IllustratedHandbookType::Crop), atlas + "UIArchives/archive_pagtag_boxon.png");
  EXPECT_EQ(box(IllustratedHandbookType::Point), atlas + "UIArchives/archive_pagtag_box.png");
  EXPECT_EQ(book->Views()[0].Icon->sprite, atlas + "ArchivesIcon/pic.png");

  Click(book->Tabs().at(IllustratedHandbookType::Point).Button.Get());
  ASSERT_EQ(book->Views().size(), 20u);
  // Growing again from 12 to 20 keeps the first twelve objects and makes eight new ones.
  EXPECT_EQ(book->Views()[0].View.Get(), first[0].Get());
  EXPECT_TRUE(book->Views()[19].View && book->Views()[19].View->activeSelf()) << "made again";
  EXPECT_EQ(book->ItemContent->childCount(), 21u) << "twenty views and the template";

  // Closing and opening again comes back to the page last chosen.
  Click(book->Tabs().at(IllustratedHandbookType::Image).Button.Get());
  book->Close(true);
  EXPECT_EQ(OpenBook()->CurrentPage(), IllustratedHandbookType::Image);
  // Pages 3 and 4 have one row each, so a single view shows that the reopened book filled the
  // chosen page and not the 20-entry first page.
  EXPECT_EQ(Book()->Views().size(), 1u);
}

TEST_F(HandbookFormsTest, ALockedEntryIsDarkNamelessAndOnlyTellsTheTip) {
  IllustratedHandbookUI* book = OpenBook();
  const game::IllustratedHandbookUIData& view = book->Views()[0];
  EXPECT_EQ(view.NameText->text, "???");
  EXPECT_EQ(view.Icon->color, engine::Color(0, 0, 0, 0.8f));
  EXPECT_FALSE(Shown(view.SignEntity));
  Click(view.EntityBtn.Get());
  auto* tips = Form<game::CommonTipForm>(game::UIFunc::kTipForm);
  ASSERT_NE(tips, nullptr);
  // The tip waits in the queue right after the click. It moves to the used tips while time runs,
  // so the text can be read after the Run below.
  EXPECT_EQ(tips->QueuedCount(), 1u);
  Run(0.4);
  ASSERT_EQ(tips->UsedTips().size(), 1u);
  EXPECT_EQ(tips->UsedTips()[0]->Find("Text")->gameObject().GetComponent<engine::Text>()->text, "w10003");
  EXPECT_TRUE(IsOpen(kBook));
  EXPECT_FALSE(IsOpen(kCard));
}

TEST_F(HandbookFormsTest, OpeningANewEntryClearsItsMarksShowsItsCardAndTheCardLeadsBackToTheBook) {
  EarnAndDismiss(1001);
  EarnAndDismiss(1002);
  heard.events.clear();
  IllustratedHandbookUI* book = OpenBook();
  Click(book->Tabs().at(IllustratedHandbookType::Crop).Button.Get());
  // The reference is read again after the click below has closed the book, so the test relies on
  // the closed form keeping its tabs and views.
  const auto& tab = book->Tabs().at(IllustratedHandbookType::Crop);
  EXPECT_TRUE(Shown(tab.Mark));
  EXPECT_FALSE(Shown(book->Tabs().at(IllustratedHandbookType::Point).Mark));
  EXPECT_EQ(book->Views()[0].NameText->text, "crop1");
  EXPECT_EQ(book->Views()[0].Icon->color, engine::Color(1, 1, 1, 1));
  ASSERT_TRUE(Shown(book->Views()[0].SignEntity) && Shown(book->Views()[1].SignEntity));

  Click(book->Views()[0].EntityBtn.Get());
  EXPECT_FALSE(Shown(book->Views()[0].SignEntity));
  EXPECT_TRUE(Shown(tab.Mark)) << "entry 102 is still new";
  // In the stored map true means still new and false means already looked at. Entries never earned
  // are absent.
  EXPECT_EQ(Store().GetString("Player.IllustratedHandbook", ""), R"({"101":false,"102":true})");
  EXPECT_FALSE(IsOpen(kBook)) << "closed at once";
  ASSERT_NE(Card(), nullptr);
  EXPECT_EQ(Card()->NameText->text, "crop1");
  // False marks a card opened from the book. Closing it then reopens the book, while a card raised
  // by the manager just goes away.
  EXPECT_FALSE(Handbook().IsFormManager);

  Click(Card()->CloseBtn.Get());
  EXPECT_TRUE(IsOpen(kBook)) << "a card from the book returns to it";
  EXPECT_EQ(Book()->CurrentPage(), IllustratedHandbookType::Crop);
  Run(0.4);
  EXPECT_FALSE(IsOpen(kCard));

  Click(Book()->Views()[1].EntityBtn.Get());
  Click(Card()->CloseBtn.Get());
  Run(0.4);
  EXPECT_FALSE(Shown(Book()->Tabs().at(IllustratedHandbookType::Crop).Mark)) << "no new entry left on the page";
  // Drops what the earlier steps sent, so the list checked below holds the events of this one
  // close.
  heard.events.clear();
  Book()->Close(true);
  Step();
  EXPECT_EQ(heard.Of(game::CustomEventType::IllustratedHandbookSign), (std::vector<bool>{false}))
      << "the main screen's dot goes off";
}

TEST_F(HandbookFormsTest, APopUpCardClosesWithoutTheBookAndItsFirstCloseUnlocksTheHandbook) {
  ASSERT_FALSE(Handbook().IsUnlockIllustratedHandbook());
  // Two items earned back to back give one card at first. The second entry waits in the queue
  // until the first card is closed.
  Handbook().UnlockIllustratedHandbookByUnlockType(Way::Get, 1001);
  Handbook().UnlockIllustratedHandbookByUnlockType(Way::Get, 1002);
  ASSERT_NE(Card(), nullptr);
  EXPECT_TRUE(Handbook().IsFormManager);
  Click(Card()->CloseBtn.Get());
  Run(0.4);
  EXPECT_FALSE(IsOpen(kBook)) << "a pop-up card does not open the book";
  EXPECT_TRUE(Handbook().IsUnlockIllustratedHandbook());
  EXPECT_TRUE(Store().GetBool("Player.UnlockIllustratedHandbook", false));
  // The unlock flag has to be written out at once, not just held in memory.
  EXPECT_FALSE(Store().HasPendingWrites());
  EXPECT_EQ(heard.Of(game::CustomEventType::UnlockIllustratedHandbook), (std::vector<bool>{true}));

  ASSERT_EQ(OpenCount(kCard), 1u) << "the second card follows";
  // An entry stays in the queue while its card is showing and leaves it when the card closes, so
  // 102 is still listed here.
  EXPECT_EQ(Handbook().Queue(), (std::vector<int>{102}));
  Click(Card()->CloseBtn.Get());
  Run(0.4);
  EXPECT_FALSE(IsOpen(kCard));
  EXPECT_EQ(heard.Of(game::CustomEventType::UnlockIllustratedHandbook).size(), 1u) << "only the first close";
}

TEST_F(HandbookFormsTest, ACardShowsOneOrTwoLinesAndTheGreenSpecialLine) {
  struct Case {
    int id;
    bool two, special;
  };
  for (const Case& c : {Case{101, false, false}, Case{102, true, true}}) {
    SCOPED_TRACE(c.id);
    // Opens the card directly with a table row, past the manager and its queue. The row pointer is
    // dereferenced at once, so the id must exist in the table.
    auto* card = Open<IllustratedHandbookTipUI>(kCard, "Default", fw::UserData(*data.Service().GetDataTable<game::TBarchives>()->GetRow(c.id)));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(Shown(card->DecOne));
    EXPECT_EQ(card->DecOneText->text, "w7001");
    EXPECT_EQ(Shown(card->DecTwo), c.two);
    if (c.two) {
      EXPECT_EQ(card->DecTwoText->text, "w7002") << "a third id is not shown";
    }
    EXPECT_EQ(Shown(card->DecThree), c.special);
    if (c.special) {
      EXPECT_EQ(card->DecThreeText->text, "<color='#09FF00'>w7009</color>");
    }
    card->Close(true);
  }
  // Without a row the template stays as it is.
  auto* bare = Open<IllustratedHandbookTipUI>(kCard, "Default");
  EXPECT_EQ(bare->DecThreeText->text, "<color='#09FF00'>w7009</color>");
}

TEST_F(HandbookFormsTest, AnEarnedCardTakesThePlaceOfACardOpenedFromTheBook) {
  EarnAndDismiss(1001);
  Click(OpenBook()->Views()[0].EntityBtn.Get());  // the pad page: locked, only a tip
  Click(Book()->Tabs().at(IllustratedHandbookType::Crop).Button.Get());
  Click(Book()->Views()[0].EntityBtn.Get());
  ASSERT_NE(Card(), nullptr);
  ASSERT_FALSE(Handbook().IsFormManager);
  // The entry card already on screen came from the book. The manager closes it and opens its own,
  // so the count stays at one and the flag flips to true.
  Handbook().UnlockIllustratedHandbookByUnlockType(Way::Get, 1002);
  EXPECT_EQ(OpenCount(kCard), 1u);
  EXPECT_TRUE(Handbook().IsFormManager);
  EXPECT_EQ(Handbook().Queue(), (std::vector<int>{102})) << "the book's card closing drops nothing";
  Click(Card()->CloseBtn.Get());
  Run(0.4);
  EXPECT_FALSE(IsOpen(kCard));
  // The flag now belongs to the earned card, so the book that led to the replaced card does not
  // come back.
  EXPECT_FALSE(IsOpen(kBook));
  EXPECT_TRUE(Handbook().Queue().empty());
}

}  // namespace
