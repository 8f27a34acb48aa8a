// The wardrobe: gifts, purchases, videos, the preview model and the stored record.
#include "game/ui/cloth_form.h"

#include <gtest/gtest.h>

#include "game/characters/character_tables.h"
#include "game/data/table_test_util.h"
#include "game/frame/event_extension.h"
#include "game/frame/frame_ui_fixture.h"
#include "game/frame/layer_tools.h"
#include "game/frame/simple_pool.h"
#include "game/progress/global.h"
#include "game/ui/main_form_links.h"
#include "game/ui/register_panel_forms.h"

namespace {

using game::ClothForm;
using game::ClothItem;
using game::Global;

// Opens the wardrobe on a small skin table, with hand-made models in the pools and the rewarded
// video replaced by a recorder. The constructor fills several process-wide singletons, and the
// destructor empties them again so that no test sees another's state.
class ClothFormTest : public game_test::FrameUiTest {
 protected:
  ClothFormTest() {
    game::RegisterPanelForms();
    Global::ResetForTests();
    game::SimplePool::ResetForTests();
    // Links Global to the fixture's store, which is where the tests look up the stored gift flag.
    // The 1000 cash is the base for the sums below.
    Global::Instance().Link(&Store(), nullptr);
    Global::Instance().AddCash(1000, game::CostType::None);
    // The last two columns decide how a skin is obtained: type 1 costs cash and type 2 videos,
    // followed by the amount. So 10002 takes 3 videos and 10003 costs 500, while 10001 is owned
    // from the start.
    cloth = &data.Load<game::TBCloth>({"10001\tChef\tcloth_chef\tchef\t1\t0", "10002\tChef_Sailor\tcloth_sailor\tsailor\t2\t3",
                                       "10003\tChef_Panda\tcloth_panda\tpanda\t1\t500"});
    game::CharacterTables t;
    t.cloth = cloth;
    game::SetCharacterTables(t);
    poolRoot = engine::GameObject::Create("Pool");
    poolRoot->SetActive(false);
    // Pools are keyed by the prefab name of the skin row and start with one idle model each, so an
    // idle count of 1 later means that no model is out.
    for (const char* name : {"Chef", "Chef_Sailor", "Chef_Panda"})
      game::SimplePool::Instance().CreatePool(name, Model(name), 1, 20, &poolRoot->transform());
    // Shows no video: it notes the type asked for and keeps the callback, so a test chooses when
    // and how the video answers, even after the form has closed.
    game::MainFormLinks::Current().showRewardedAd = [this](const std::string&, game::ADType type,
                                                          game::MainFormLinks::RewardCallback cb) {
      asked.push_back(type);
      pending = std::move(cb);
    };
    game::EventExtension::Subscribe(events, game::CustomEventType::FreeUnlockSkin, this, &ClothFormTest::OnGift);
  }
  ~ClothFormTest() override {
    // The subscription and the video recorder both hold a pointer to this fixture, so they must be
    // removed before it is destroyed.
    game::EventExtension::Unsubscribe(events, game::CustomEventType::FreeUnlockSkin, this, &ClothFormTest::OnGift);
    game::MainFormLinks::Reset();
    game::SetCharacterTables({});
    game::SimplePool::ResetForTests();
    Global::ResetForTests();
  }
  // A character model as the pools hold them: "Model/Mesh" below the root.
  static std::shared_ptr<const engine::GameObject> Model(const char* name) {
    std::shared_ptr<engine::GameObject> model(engine::GameObject::CreateDetached(name));
    engine::GameObject* body = engine::GameObject::Create("Model", &model->transform());
    // The mesh starts on the Player layer so that tests can see the preview move it to the UI
    // layer and the return to the pool undo that.
    engine::GameObject::Create("Mesh", &body->transform())->SetLayer(game::LayerTools::Player());
    return model;
  }
  void OnGift(const void*, const game::GameEventBase&) { ++gifts; }
  ClothForm* OpenWardrobe() { return Open<ClothForm>(ClothForm::kFormName, "Default"); }
  // Finds a card by the id of its table row and gives null when there is none; Click checks for
  // that before using the card.
  static ClothItem* Card(ClothForm* form, int id) {
    for (auto& item : form->Items())
      if (item->row.Id == id) return item.get();
    return nullptr;
  }
  void Click(ClothForm* form, ClothItem* item) {
    ASSERT_NE(item, nullptr);
    form->ClickHandle(*item);
  }
  std::string Stored() { return Store().GetString("SkinData", ""); }
  void Answer(const std::string& result) {
    ASSERT_TRUE(pending);
    // Calls a copy, so pending stays set and a test can deliver the same answer twice.
    auto cb = pending;
    cb(result);
  }

  game::testing::Tables data;
  const fw::DataTable<game::TBCloth>* cloth = nullptr;
  engine::GameObject* poolRoot = nullptr;
  std::vector<game::ADType> asked;
  game::MainFormLinks::RewardCallback pending;
  int gifts = 0;
};

TEST_F(ClothFormTest, ANewProfileTakesAGiftThatIsStoredOwnedAndWornAndClosesTheWardrobe) {
  // While this flag is set, the skins not yet owned are offered as gifts, whatever their price,
  // and the close button is hidden.
  Global::Instance().SetSkinGuide(true);
  ClothForm* form = OpenWardrobe();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->Btn_Close->gameObject().activeSelf());
  EXPECT_TRUE(form->_bgBig->activeSelf());
  // Three rows less the one already owned.
  ASSERT_EQ(form->BigItems().size(), 2u);
  EXPECT_EQ(Card(form, 10001)->State, ClothItem::Owned);
  EXPECT_EQ(Card(form, 10002)->State, ClothItem::Gift);
  EXPECT_EQ(Card(form, 10003)->State, ClothItem::Gift);
  EXPECT_EQ(form->CurrentItem(), Card(form, 10001));
  ASSERT_NE(form->Model(), nullptr);
  EXPECT_EQ(form->Model()->name(), "Chef");
  EXPECT_EQ(form->Model()->transform().Find("Model/Mesh")->gameObject().layer(), game::LayerTools::UI());

  // Declining keeps the gift on offer.
  form->ClickHandle(*form->BigItems()[0]);
  EXPECT_TRUE(form->ClothTip->activeSelf());
  form->ExitUnlock();
  EXPECT_FALSE(form->ClothTip->activeSelf());
  EXPECT_TRUE(Global::Instance().SkinGuide());

  form->ClickHandle(*form->BigItems()[0]);
  form->FreeUnlock();
  EXPECT_FALSE(Global::Instance().SkinGuide());
  // The fallback is true, so this passes only if false was really written to the store.
  EXPECT_FALSE(Store().GetBool("SkinGuide", true));
  EXPECT_EQ(form->CurrentItem(), Card(form, 10002));
  EXPECT_TRUE(form->Btn_Close->gameObject().activeSelf());
  Run(0.5);
  EXPECT_FALSE(IsOpen(ClothForm::kFormName));
  EXPECT_EQ(gifts, 1);
  // The gift uses up no videos, so AdDic stays empty although 10002 normally takes three.
  EXPECT_EQ(Stored(), R"({"CurrentSkinId":10002,"UnlockId":[10002],"AdDic":{}})");
}

TEST_F(ClothFormTest, CashEqualToThePriceBuysOneBelowChangesNothing) {
  // 1000 - 501 = 499, one short of the price of 10003. The failed click must leave cash, card
  // state and selection as they were.
  Global::Instance().AddCash(-501, game::CostType::None);  // 499
  ClothForm* form = OpenWardrobe();
  ASSERT_EQ(Card(form, 10003)->State, ClothItem::ForCash);
  Click(form, Card(form, 10003));
  EXPECT_EQ(Global::Instance().Cash(), 499);
  EXPECT_EQ(Card(form, 10003)->State, ClothItem::ForCash);
  EXPECT_EQ(form->CurrentItem(), Card(form, 10001));
  // 499 + 1 = 500, exactly the price, so the comparison has to include equality and the purchase
  // leaves 0.
  Global::Instance().AddCash(1, game::CostType::None);
  Click(form, Card(form, 10003));
  EXPECT_EQ(Global::Instance().Cash(), 0);
  EXPECT_EQ(Card(form, 10003)->State, ClothItem::Owned);
  EXPECT_EQ(form->CurrentItem(), Card(form, 10003));
  // Ownership is stored at the purchase, but the worn id is still 10001 although the new card is
  // selected.
  EXPECT_EQ(Stored(), R"({"CurrentSkinId":10001,"UnlockId":[10003],"AdDic":{}})") << "worn only at close";
  form->Close(true);
  EXPECT_EQ(Stored(), R"({"CurrentSkinId":10003,"UnlockId":[10003],"AdDic":{}})");
}

TEST_F(ClothFormTest, AVideoSkinCountsEachSuccessOnceAndUnlocksAtItsAmount) {
  ClothForm* form = OpenWardrobe();
  ClothItem* sailor = Card(form, 10002);
  ASSERT_EQ(sailor->State, ClothItem::ForVideos);
  EXPECT_EQ(sailor->VideoCountText->text, "0/3");
  Click(form, sailor);
  ASSERT_EQ(asked, std::vector<game::ADType>{game::ADType::UnlockSkin});
  // Only a success counts; the notice that the video has started does not move the counter.
  Answer("AdShow");
  Answer("AdSuccess");
  Answer("AdSuccess");  // a repeated answer of the same video
  EXPECT_EQ(sailor->VideoCountText->text, "1/3");
  // Each click asks for a new video with its own callback, so a later success can count again. The
  // failure leaves the count at 1.
  Click(form, sailor);
  Answer("AdFail");
  EXPECT_EQ(sailor->VideoCountText->text, "1/3");
  Click(form, sailor);
  Answer("AdSuccess");
  EXPECT_EQ(sailor->VideoCountText->text, "2/3");
  // The third success brings the count to the row's amount of 3, which makes the skin owned and
  // selects its card.
  Click(form, sailor);
  Answer("AdSuccess");
  EXPECT_EQ(sailor->State, ClothItem::Owned);
  EXPECT_EQ(form->CurrentItem(), sailor);
  EXPECT_EQ(Stored(), R"({"CurrentSkinId":10001,"UnlockId":[10002],"AdDic":{"10002":3}})");
}

TEST_F(ClothFormTest, AnAnswerAfterCloseCountsOnTheStoredRecordWithoutTheForm) {
  ClothForm* form = OpenWardrobe();
  Click(form, Card(form, 10002));
  form->Close(true);
  // The form is gone by now, so the callback has to work on the stored record alone. One video of
  // three adds to AdDic and leaves UnlockId empty.
  Answer("AdSuccess");
  EXPECT_EQ(Stored(), R"({"CurrentSkinId":10001,"UnlockId":[],"AdDic":{"10002":1}})");
  EXPECT_EQ(game::SimplePool::Instance().GetPool("Chef_Sailor")->IdleCount(), 1u) << "no preview was made";
  // The last video of the skin arrives after close: owned, listed once.
  Store().SetString("SkinData", R"({"CurrentSkinId":10001,"UnlockId":[],"AdDic":{"10002":2}})");
  // The record was replaced while the wardrobe was closed, so it opens with two videos counted and
  // the next success makes three.
  form = OpenWardrobe();
  Click(form, Card(form, 10002));
  form->Close(true);
  Answer("AdSuccess");
  EXPECT_EQ(Stored(), R"({"CurrentSkinId":10001,"UnlockId":[10002],"AdDic":{"10002":3}})");
}

TEST_F(ClothFormTest, AStoredSkinWithoutARowSelectsTheDefaultSkinAndAnOwnedSkinIsListedOnce) {
  Store().SetString("SkinData", R"({"CurrentSkinId":777,"UnlockId":[10002,10002]})");
  ClothForm* form = OpenWardrobe();
  // No row has id 777, so the selection falls back to 10001 instead of staying empty.
  EXPECT_EQ(form->CurrentItem(), Card(form, 10001));
  EXPECT_EQ(Card(form, 10002)->State, ClothItem::Owned);
  form->Close(true);
  // Closing writes the record back tidied: the worn id is one that has a row, the doubled 10002
  // appears once, and the absent AdDic is written as an empty object.
  EXPECT_EQ(Stored(), R"({"CurrentSkinId":10001,"UnlockId":[10002],"AdDic":{}})");
}

TEST_F(ClothFormTest, ThePreviewHidesSoonAfterTheCloseClickAndGoesBackToItsPoolAtTheEnd) {
  ClothForm* form = OpenWardrobe();
  engine::Handle<engine::GameObject> model = form->Model();
  ASSERT_TRUE(model);
  form->OnCloseClick();
  // The steps add up to 0.1, 0.2 and 0.5 seconds after the click. The model is hidden at 0.15,
  // between the first two, while the form itself is still open.
  Run(0.1);
  EXPECT_TRUE(model->activeSelf());
  Run(0.1);
  EXPECT_FALSE(model->activeSelf()) << "0.15 s after the click";
  EXPECT_TRUE(IsOpen(ClothForm::kFormName)) << "still fading";
  Run(0.3);
  EXPECT_FALSE(IsOpen(ClothForm::kFormName));
  // Pooled models are used again, so one returned on the UI layer would carry that layer to
  // whoever takes it next.
  EXPECT_EQ(model->transform().Find("Model/Mesh")->gameObject().layer(), game::LayerTools::Player());
  EXPECT_EQ(game::SimplePool::Instance().GetPool("Chef")->IdleCount(), 1u);
}

}  // namespace
