// The first street's guests and staff through the real start-up chain: a profile with the grill,
// its table and the register bought and a cook and a cashier hired; customers arrive, eat, pay
// and leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/buildings/building_world.h"
#include "game/buildings/cash_register.h"
#include "game/buildings/dining_table.h"
#include "game/buildings/kitchen.h"
#include "game/characters/carrier.h"
#include "game/characters/customer.h"
#include "game/characters/player.h"
#include "game/data/item_rows.h"
#include "game/app/application.h"
#include "game/frame/game.h"
#include "game/frame/game_hooks.h"
#include "game/frame/simple_pool.h"
#include "game/frame/startup_failure.h"
#include "game/frame/timer_manager.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/progress/npc_module.h"
#include "game/progress/unlock_module_links.h"
#include "game/world/register_world.h"
#include "game/world/scene.h"
#include "game/world/scene_links.h"
#include "game/world/spawner_manager.h"
#include "game/world/wait_area.h"
#include "game/world/world_links.h"
#include "game/world/world_services.h"
#include "kit/camera/register_camera.h"
#include "startup_chain.h"

namespace game {
namespace {

constexpr int kGrill = 3011001, kRegister = 5011001, kTable = 4011001;
constexpr int kGrillCook = 11002, kCashier = 11004, kCarrier = 11001, kFisher = 11006, kCleaner = 11005;

// Brings a street with a chosen set of pads and staff into play and gives access to its guests. A
// test adjusts hires first, then calls EnterWithProfile, and after that steps frames until what it
// waits for has happened. The limits given to FramesUntil are frames, 60 to the second.
struct StreetGuests : StartupChain {
  // Enough raw food on every unlocked shelf of the kitchen for the whole test.
  void StockShelves(Kitchen& kitchen) {
    // Offers eight items to each unlocked shelf and goes on to the next shelf at the first
    // refusal, so a smaller shelf is simply filled up.
    for (FoodPoint& point : kitchen.FoodPoints) {
      if (!point.IsUnlock) continue;
      const TBItemBase* row = bworld::ItemRow(point.FoodId);
      ASSERT_NE(row, nullptr);
      for (int i = 0; i < 8; ++i) {
        auto item = std::make_shared<Item>();
        item->ItemId = point.FoodId;
        item->Prefab = row->Prefab;
        item->go = bworld::Spawn(row->Prefab);
        if (!kitchen.PutItem(item, nullptr)) break;
      }
    }
  }
  // The profile: everything up to the grill bought, a grill cook and a cashier hired; then the
  // street is entered again from it.
  void EnterWithProfile(int boughtUpTo = 1002) {
    ApplicationOptions o;
    o.inMemoryStore = true;
    app = std::make_unique<Application>(o);
    ASSERT_TRUE(app->Boot()) << app->Error();
    ASSERT_TRUE(app->RunUntilGameStarts(120)) << StartupFailure::Message();
    // Live can be null while a scene is being switched, so each wait tests it before asking it
    // anything.
    ASSERT_TRUE(FramesUntil([&] { return Live() && Live()->IsCompelted(); }, 60));
    Live()->GMUnlockById(boughtUpTo);
    for (int staff : hires) NpcModule::Instance().AddNewNpc(staff);
    // The staff must be saved before the switch, because the street is built again from the
    // profile.
    NpcModule::Instance().Save();
    app->CurrentGame()->SwitchScene(2, false);
    // Scene 2 is just a detour that makes street 1 load anew. Checking SceneId keeps the wait from
    // ending at once on the scene that is being left, which is already complete.
    ASSERT_TRUE(FramesUntil([&] { return Live() && Live()->SceneId == 2 && Live()->IsCompelted(); }, 60));
    app->CurrentGame()->SwitchScene(1, false);
    ASSERT_TRUE(FramesUntil([&] { return Live() && Live()->SceneId == 1 && Live()->IsCompelted(); }, 60));
  }
  // Read when EnterWithProfile runs, so changes made after that call hire nobody.
  std::vector<int> hires{kGrillCook, kCashier};
  std::vector<std::shared_ptr<ISpawnedNpc>> Customers() { return SpawnerManager::Instance().GetNpcsByType(kRoleCustomer); }
};

TEST_F(StreetGuests, GuestsArriveEveryTwoSecondsUpToTheLimitAndQueue) {
  ASSERT_NO_FATAL_FAILURE(EnterWithProfile());
  SpawnerManager& spawner = SpawnerManager::Instance();
  EXPECT_EQ(spawner.NpcLimit(), 3);
  // Staff come a second after the load.
  ASSERT_TRUE(FramesUntil([&] { return spawner.GetNpcsByType(kRoleCook).size() == 1; }, 120));
  EXPECT_EQ(spawner.GetNpcsByType(kRoleCashier).size(), 1u);

  // Three seconds are allowed for a guest due every two, so a missed arrival fails here instead of
  // being covered by the next.
  ASSERT_TRUE(FramesUntil([&] { return Customers().size() == 1; }, 3 * 60));
  uint64_t first = engine::Time::frameCount();
  ASSERT_TRUE(FramesUntil([&] { return Customers().size() == 2; }, 3 * 60));
  // Counts the frames between two arrivals: 120 frames are 2.0 s, and the tolerance of 0.1 s
  // allows 6 frames either way.
  EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - first) / 60.0, 2.0, 0.1);
  ASSERT_TRUE(FramesUntil([&] { return Customers().size() == 3; }, 3 * 60));
  // Five more seconds would bring at least two more guests if the limit did not hold.
  for (int i = 0; i < 5 * 60; ++i) app->Frame();
  EXPECT_EQ(Customers().size(), 3u) << "never above the limit while nobody leaves";
  for (auto& c : Customers()) {
    ASSERT_NE(c->ModelRoot(), nullptr);
    EXPECT_NE(c->StateName(), "") << "every guest runs its machine";
  }
  WaitArea* hall = Live()->HallWaitArea.Get();
  ASSERT_NE(hall, nullptr);
  EXPECT_GE(hall->Count(), 1) << "guests with no seat to go to wait in the hall line";
}

TEST_F(StreetGuests, GuestsEatPayAtTheHiredCashierAndLeave) {
  ASSERT_NO_FATAL_FAILURE(EnterWithProfile());
  Scene* scene = Live();
  engine::GameObject* grillGo = scene->GetBuildingObject(kGrill);
  engine::GameObject* registerGo = scene->GetBuildingObject(kRegister);
  ASSERT_TRUE(grillGo && registerGo);
  auto* grill = grillGo->GetComponent<Kitchen>();
  auto* reg = registerGo->GetComponent<CashRigster>();
  ASSERT_TRUE(grill && reg) << "the shipped grill and register carry their components";
  // No carrier is hired in this test, so the food has to be on the shelves before the cook starts.
  StockShelves(*grill);
  SpawnerManager& spawner = SpawnerManager::Instance();

  // The cook and the cashier man their stations.
  ASSERT_TRUE(FramesUntil([&] { return grill->GetChargedManager().Worker && reg->GetChargedManager().Worker; },
                          20 * 60));

  // A guest sits, is served, pays and goes: it leaves the spawner's list.
  std::set<int> seen;
  // Taken before any guest can have paid, so whatever is added later comes from a checkout.
  int64_t counterBefore = reg->TotalNum();
  ASSERT_TRUE(FramesUntil(
      [&] {
        // Remembers every guest met so far. A guest has finished its visit once the spawner no
        // longer finds its sid, so it must have been noted here on an earlier frame.
        for (auto& c : Customers()) seen.insert(c->Sid());
        for (int sid : seen)
          if (!spawner.GetNpc(sid)) return true;
        return false;
      },
      120 * 60))
      << "no guest finished its visit";
  EXPECT_GT(reg->TotalNum(), counterBefore) << "the checkout put bills on the counter";
  // Another guest takes the freed place.
  ASSERT_TRUE(FramesUntil([&] { return Customers().size() == 3; }, 5 * 60));
}

TEST_F(StreetGuests, SpecialGuestsComeOnlyOnceTheirPadsAreBought) {
  // One purchase level and which special guests it should bring. Pads are bought in order, so the
  // level 1019 includes 1013 and brings both.
  struct Case {
    int boughtUpTo;
    bool richMan, bigEater;  // the rich-man play opens with 1013, the stage's big-eater pad is 1019
  };
  for (const Case& c : {Case{1013, true, false}, Case{1019, true, true}}) {
    SCOPED_TRACE(c.boughtUpTo);
    // Each case boots its own application, which is why the loop drops the old one at its end.
    ASSERT_NO_FATAL_FAILURE(EnterWithProfile(c.boughtUpTo));
    std::vector<CustomerKind> kinds;
    auto& links = SpawnerLinks::Current();
    auto make = links.makeCustomer;
    // Notes the kind of each customer asked for and passes the call on to the real factory, so the
    // guests still appear.
    links.makeCustomer = [&](int id, CustomerKind kind, engine::Transform* parent, int index, engine::Vec3 at) {
      kinds.push_back(kind);
      return make(id, kind, parent, index, at);
    };
    EXPECT_EQ(GamePlayManager::Instance().IsSpecailPlay3Unlocked, c.richMan);
    EXPECT_EQ(GamePlayManager::Instance().IsBigEaterUnlock, c.bigEater);
    engine::Time::SetTimeScale(20);  // the longer interval, the big eater's, is 150 s of game time
    // 160 * 60 / 20 = 480 frames. At twenty times the speed each is a third of a second, which
    // gives 160 s of game time, just past the 150 s interval.
    for (int i = 0; i < 160 * 60 / 20; ++i) app->Frame();
    // The time scale is global and would speed up the next case and later tests if it were left.
    engine::Time::SetTimeScale(1);
    auto came = [&](CustomerKind kind) { return std::count(kinds.begin(), kinds.end(), kind) > 0; };
    EXPECT_EQ(came(CustomerKind::RichMan), c.richMan);
    EXPECT_EQ(came(CustomerKind::BigEater), c.bigEater);
    // The recording function refers to kinds and make, which end with this round of the loop, so
    // the real factory has to be put back first.
    links.makeCustomer = make;
    app.reset();
  }
}

TEST_F(StreetGuests, ABoughtChefLevelShowsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(EnterWithProfile());
  Player* chef = Live()->GetPlayer();
  ASSERT_NE(chef, nullptr);
  // Both values are copied before the level-up, because chef points to the live player, which
  // changes in place.
  const int level = chef->Level, capacity = chef->Capacity;
  ASSERT_TRUE(UnlockLinks::Current().npcLevelUp);
  UnlockLinks::Current().npcLevelUp(1);  // as the chef's level pad does when it is paid
  EXPECT_EQ(chef->Level, level + 1);
  EXPECT_GT(chef->Capacity, capacity) << "the chef carries more at once, not after the next visit";
}

TEST_F(StreetGuests, AHiredCarrierStocksTheGrillFromItsProducer) {
  // Added before the street is entered, on top of the grill cook and cashier that are hired by
  // default.
  hires.push_back(kCarrier);
  hires.push_back(kFisher);  // the grill's fish come from the pier only while someone fishes
  ASSERT_NO_FATAL_FAILURE(EnterWithProfile());
  engine::GameObject* grillGo = Live()->GetBuildingObject(kGrill);
  auto* grill = grillGo ? grillGo->GetComponent<Kitchen>() : nullptr;
  ASSERT_NE(grill, nullptr) << "the shipped grill carries its kitchen";
  // Counts the items in all the grill's containers. The shelves are not stocked by hand in this
  // test, so a rise has to come from a delivery.
  auto stocked = [&] {
    size_t n = 0;
    for (auto& c : grill->Containers()) n += c->Items().size();
    return n;
  };
  // Taken before the carrier appears, so its first delivery cannot slip into the starting count.
  size_t before = stocked();
  ASSERT_TRUE(FramesUntil([&] { return SpawnerManager::Instance().GetNpcsByType(kRoleCarrier).size() == 1; }, 120));
  // The count is compared after every frame, because the cook uses the food up and a look at the
  // end alone could miss the delivery.
  EXPECT_TRUE(FramesUntil([&] { return stocked() > before; }, 90 * 60)) << "the carrier never delivered";
}

TEST_F(StreetGuests, AHiredCleanerCleansTheSeatsGuestsLeaveDirty) {
  hires.push_back(kCleaner);
  ASSERT_NO_FATAL_FAILURE(EnterWithProfile());
  Scene* scene = Live();
  auto* grill = scene->GetBuildingObject(kGrill) ? scene->GetBuildingObject(kGrill)->GetComponent<Kitchen>() : nullptr;
  auto* table = scene->GetBuildingObject(kTable) ? scene->GetBuildingObject(kTable)->GetComponent<DiningTable>() : nullptr;
  ASSERT_TRUE(grill && table) << "the shipped grill and table carry their components";
  // Guests leave a dirty seat only after a meal, and no carrier brings food here.
  StockShelves(*grill);
  SpawnerManager& spawner = SpawnerManager::Instance();
  ASSERT_TRUE(FramesUntil([&] { return spawner.GetNpcsByType(kRoleCleaner).size() == 1; }, 120));

  // Remembers that a dirty seat was seen. Without it the wait would end on the first frame, when
  // the table is still clean because nobody has eaten. It also tells the two ways of failing apart
  // in the message.
  bool sawDirty = false;
  ASSERT_TRUE(FramesUntil(
      [&] {
        if (table->GetDirtySit()) sawDirty = true;
        return sawDirty && !table->GetDirtySit();
      },
      150 * 60))
      << (sawDirty ? "a dirty seat was never cleaned" : "no guest left a dirty seat");
  EXPECT_NE(spawner.GetNpcsByType(kRoleCleaner)[0]->StateName(), "");
}

TEST_F(StreetGuests, AWholeHiredStaffServesGuestsForFiveMinutesWithNobodyElse) {
  // Replaces the default pair with the full chain: fishing, carrying, cooking, taking money and
  // cleaning. Nothing is stocked by hand, so a gap in any of these stops the guests.
  hires = {kGrillCook, kCashier, kCarrier, kFisher, kCleaner};
  ASSERT_NO_FATAL_FAILURE(EnterWithProfile());
  std::set<int> seen, gone;
  // A new sid starts with an empty state, which differs from any real one, so its first sighting
  // counts as a change and sets the frame.
  std::map<int, std::pair<std::string, int>> since;  // sid -> state, frame it was entered
  std::map<int, std::string> hist;  // sid -> the states it went through, three letters each
  int longest = 0;
  // 5 * 60 * 60 = 18000 frames, five minutes at 60 to the second.
  for (int frame = 0; frame < 5 * 60 * 60; ++frame) {
    app->Frame();
    auto guests = Customers();
    // Guests who are already leaving are not counted, since a new guest may come while they are
    // still walking off. The other states together must stay within the limit of 3.
    ASSERT_LE(std::count_if(guests.begin(), guests.end(),
                            [](auto& c) { return c->StateName() != "VornhaleGames.DisapperState"; }),
              3)
        << "leaving guests alone may take the count over the limit";
    std::set<int> now;
    for (auto& c : guests) {
      now.insert(c->Sid());
      seen.insert(c->Sid());
      // These are references into the map, so the assignments below update the stored entry.
      auto& [state, at] = since[c->Sid()];
      if (state != c->StateName()) {
        state = c->StateName();
        at = frame;
        // Cuts off the name prefix and keeps three letters: the leaving state named above becomes
        // "Dis>".
        hist[c->Sid()] += state.substr(std::string_view("VornhaleGames.").size(), 3) + ">";
      }
      // Measured on every frame, so a guest that is still stuck when the loop ends counts too.
      longest = std::max(longest, frame - at);
    }
    // Whoever was seen before and is absent now has gone. As a set, gone keeps each sid once,
    // however many frames it stays away.
    for (int sid : seen)
      if (!now.count(sid)) gone.insert(sid);
  }
  // A guest that left must have sat down at some point. If not, the message prints the states it
  // went through.
  for (int sid : gone) EXPECT_NE(hist[sid].find("Sit>"), std::string::npos) << sid << " left unseated: " << hist[sid];
  EXPECT_GE(gone.size(), 5u) << "guests finish their visits with nobody but the staff serving";
  // The limit is 3 * 60 * 60 = 10800 frames.
  EXPECT_LT(longest, 3 * 60 * 60) << "no guest stays three minutes in one state";
}

// The special-play manager's latches let the spawner send the rich man and the big eater, who
// announce themselves once seated.
TEST_F(StreetGuests, LatchedRichManAndBigEaterComeAndAnnounceThemselvesWhenSeated) {
  hires = {kGrillCook, kCashier, kCarrier, kFisher, kCleaner};  // the street keeps going by itself
  ASSERT_NO_FATAL_FAILURE(EnterWithProfile());
  // Records the number of every event it receives. It lives on the test's stack while the
  // application belongs to the fixture, so it has to be unsubscribed before the test returns.
  struct Listener {
    std::vector<int> heard;
    void OnEvent(const void*, const GameEventBase& e) { heard.push_back(static_cast<int>(e.EventType())); }
  } listener;
  for (int id : {Customer::kShowTaxUI, Customer::kShowStomachTaxUI})
    ASSERT_TRUE(EventExtension::Subscribe(GameEntry::Event(), static_cast<CustomEventType>(id), &listener,
                                          &Listener::OnEvent));
  // Asks whether an event arrived at least once; repeats do not matter.
  auto heard = [&](int id) { return std::count(listener.heard.begin(), listener.heard.end(), id) > 0; };

  // Without the latches neither comes, however long the street runs.
  for (int i = 0; i < 160 * 60; ++i) app->Frame();  // past both spawn intervals
  EXPECT_FALSE(heard(Customer::kShowTaxUI));
  EXPECT_FALSE(heard(Customer::kShowStomachTaxUI));

  // Sets the latches directly, without buying the pads, so the change in the spawner's behaviour
  // comes from them alone.
  GamePlayManager::Instance().IsSpecailPlay3Unlocked = true;
  GamePlayManager::Instance().IsBigEaterUnlock = true;
  // Allows 400 s at normal speed, since after its spawn interval each guest still has to walk in
  // and be seated before it announces itself.
  EXPECT_TRUE(FramesUntil([&] { return heard(Customer::kShowTaxUI) && heard(Customer::kShowStomachTaxUI); },
                          400 * 60))
      << "rich man heard: " << heard(Customer::kShowTaxUI) << ", big eater heard: " << heard(Customer::kShowStomachTaxUI);
  // Takes the same object and method that were subscribed, for each of the two events.
  for (int id : {Customer::kShowTaxUI, Customer::kShowStomachTaxUI})
    EventExtension::Unsubscribe(GameEntry::Event(), static_cast<CustomEventType>(id), &listener, &Listener::OnEvent);
}

TEST_F(StreetGuests, CharactersMadeAfterTheApplicationHasGoneFindNoTables) {
  ASSERT_NO_FATAL_FAILURE(EnterWithProfile());
  // Ends the application in the middle of the test, while the code that makes characters can still
  // be called.
  app.reset();
  // Its table service is gone with it: the rows must be looked up nowhere, not in freed memory.
  Customer late(1);
  // With no table to ask there is no row, and the name stays empty. The staff below go through the
  // same check, as a carrier is made by another class.
  EXPECT_EQ(late.PrefabName, "");
  Carrier staff(kCarrier);
  EXPECT_EQ(staff.PrefabName, "");
}

}  // namespace
}  // namespace game
