// The first street played headless through the real start-up chain: the player buys the first
// pads with the starting cash, fishes at the pier, stocks the grill, cooks for a seated guest,
// checks a guest out at the register, picks the bills up and pays them into the next pad; a
// restart from the same data folder finds it all again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/game_object.h"
#include "engine/store/temp_dir.h"
#include "engine/transform.h"
#include "game/buildings/cash_register.h"
#include "game/buildings/cash_register_links.h"
#include "game/buildings/dining_table.h"
#include "game/buildings/factory.h"
#include "game/buildings/farm.h"
#include "game/buildings/farm_world.h"
#include "game/buildings/fishing_farm.h"
#include "game/buildings/kitchen.h"
#include "game/buildings/sit_point.h"
#include "game/characters/character_world.h"
#include "game/characters/player.h"
#include "game/app/application.h"
#include "game/frame/asset_utility.h"
#include "game/frame/constant_component.h"
#include "framework/sound/recording_sound_output.h"
#include "framework/sound/sound_service.h"
#include "framework/ui/form_service.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/game_hooks.h"
#include "game/frame/language_tool.h"
#include "game/frame/simple_pool.h"
#include "game/frame/startup_failure.h"
#include "game/frame/timer_manager.h"
#include "game/progress/building_module.h"
#include "game/progress/global.h"
#include "game/progress/illustrated_handbook_manager.h"
#include "game/progress/locking_data.h"
#include "game/progress/npc_module.h"
#include "game/progress/offline_module.h"
#include "game/progress/unlock_module.h"
#include "game/world/camera_manager.h"
#include "game/ui/guide_ui_form.h"
#include "game/ui/illustrated_handbook_tip_ui.h"
#include "game/ui/main_form.h"
#include "game/ui/scene_screens.h"
#include "game/world/scene.h"
#include "game/world/scene_links.h"
#include "game/world/scene_switch.h"
#include "game/world/spawner_manager.h"
#include "game/world/world_links.h"

namespace game {
namespace {

using engine::Vec3;

constexpr int kPier = 2011001, kGrill = 3011001, kDrink = 3011002, kTable = 4011001, kRegister = 5011001;
constexpr int kFarm = 7011001, kFactory = 8011001, kTrash = 9011001;
constexpr int kLemon = 1002, kFishBall = 1003, kFishBallSkewer = 21003, kLemonade = 21002, kTable2 = 4011002;
constexpr int kFish = 1001, kGrilledFish = 21001, kGrilledFishPrice = 25;
constexpr float kGrillOfflineGain = 2;  // OfflineGain of the grill's unlock row

// A guest that sits, eats what the kitchen sends and stands up after one dish.
class Guest : public ISeatCustomer {
 public:
  void PlayAction(const std::string&) override {}
  void Warp(Vec3) override {}
  void SetForward(Vec3) override {}
  void SavaSitInfo(Kitchen*, SitPointState*) override {}
  void Sit(SitPointState&) override {}
  void StartEat(int id) override { eating.push_back(id); }
  void EndEat(int id) override { eaten.push_back(id); }
  void AddGoalCompeleteNum() override { ++done; }
  bool CurrentGoalFinished() const override { return done >= 1; }
  void StandUp() override { stoodUp = true; }
  bool IsStomach() const override { return false; }
  float StomachEatTimer() const override { return 0; }
  void AddEatStomach() override {}
  bool IsEatStomachCompelted() const override { return true; }
  std::vector<int> eating, eaten;
  int done = 0;
  bool stoodUp = false;
};

// A guest at the head of the register's line.
class Payer : public ICheckoutCustomer {
 public:
  const std::vector<int>& GetEatFoods() const override { return foods; }
  bool IsPaid() const override { return paid; }
  void SetBeginCheckout() override { begun = true; }
  void SetFinishCheckout() override { paid = true; }
  Vec3 RootPosition() const override { return {-3, 0, 1}; }
  void SetForward(Vec3) override {}
  engine::Transform* BubblePoint() override { return nullptr; }
  std::vector<int> foods;
  bool begun = false, paid = false;
};

class FirstStreetPlay : public ::testing::Test {
 protected:
  void TearDown() override { app.reset(); }

  void Start() {
    app.reset();
    ApplicationOptions o;
    o.dataDir = dir.Path().string();
    o.frameSeconds = 0.05;  // big steps: each frame runs two or three physics steps
    app = std::make_unique<Application>(o);
    app->Engine().utcSeconds = [this] { return clock; };
    ASSERT_TRUE(app->Boot()) << app->Error();
    // This test seats and checks out guests of its own; the street's walkers would take the seats.
    SpawnerLinks::Current().makeCustomer = [](auto&&...) { return std::shared_ptr<ISpawnedNpc>(); };
    ASSERT_TRUE(app->RunUntilGameStarts(200)) << StartupFailure::Message();
    scene = dynamic_cast<Scene*>(app->CurrentGame()->GetScene());
    ASSERT_NE(scene, nullptr);
    for (int i = 0; i < 40 && !scene->IsCompelted(); ++i) app->Frame();
    ASSERT_TRUE(scene->IsCompelted());
    player = scene->GetPlayer();
    ASSERT_NE(player, nullptr);
    Run(0.5f);
  }

  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.05f) app->Frame();
  }
  // Runs until `done` holds, at most `seconds` of game time.
  template <class F>
  bool RunUntil(F done, float seconds) {
    for (float t = 0; t < seconds; t += 0.05f) {
      if (done()) return true;
      app->Frame();
    }
    return done();
  }

  // As the stick does: any push leaves the station worked, then the player stands still.
  void GoTo(Vec3 at) {
    player->Move({0, 1});
    player->SetPosition(at);
    player->StopMove();
    app->Frame();
  }
  Vec3 At(int building, const char* child) const {
    engine::GameObject* go = scene->GetBuildingObject(building);
    engine::Transform* t = go ? go->transform().Find(child) : nullptr;
    return t ? t->position() : Vec3{1000, 0, 1000};
  }
  bool Active(int building) const {
    engine::GameObject* go = scene->GetBuildingObject(building);
    return go && go->activeInHierarchy();
  }
  template <class T>
  T* Get(int building) const {
    engine::GameObject* go = scene->GetBuildingObject(building);
    return go ? go->GetComponent<T>() : nullptr;
  }
  LockingData& Progress() { return *app->CurrentGame()->CurrentLockingData; }
  // Stands on the pad of `id` until it is bought or the cash runs out.
  void PayInto(int id, Vec3 pad) {
    GoTo(pad);
    RunUntil([&] { return Progress().IsBought(id) || Global::Instance().Cash() == 0; }, 6);
    Run(0.2f);
  }
  // Where the pads on offer stand.
  std::vector<Vec3> PadsShown() const {
    std::vector<Vec3> out;
    engine::Transform* root = scene->Root();
    for (int i = 0; i < root->childCount(); ++i) {
      engine::Transform* c = root->GetChild(i);
      if (c->gameObject().name() == "UnlockPoint" && c->gameObject().activeSelf()) out.push_back(c->localPosition());
    }
    return out;
  }
  // Sounds started so far whose asset path holds `name`.
  int Played(const std::string& name) const {
    auto& out = dynamic_cast<fw::RecordingSoundOutput&>(GameEntry::Sound()->Output());
    int n = 0;
    for (const auto& e : out.Journal())
      n += e.kind == fw::SoundJournalEntry::Kind::Play && e.assetPath.find(name) != std::string::npos;
    return n;
  }
  int Carried() const { return static_cast<int>(player->GetAllItems().size()); }

  ::testing_support::TempDir dir;
  std::int64_t clock = 1'800'000'000;  // wall clock, UTC seconds
  std::unique_ptr<Application> app;
  Scene* scene = nullptr;
  Player* player = nullptr;
};

TEST_F(FirstStreetPlay, FishCookServeCheckOutAndPayTheNextPadThenRestart) {
  Start();
  ASSERT_EQ(Global::Instance().Cash(), 60) << "the first street's starting cash";
  EXPECT_TRUE(RunUntil([&] { return Played("bgm_foodstreet") == 1; }, 2)) << "the street's music after a second";
  // The tutorial overlay does not run here: this player has finished it (a profile still in the
  // tutorial starts afresh at every launch).
  Global::Instance().SetGuideStape(kFinishedGuideStape);
  ASSERT_NE(GameEntry::Constant(), nullptr);
  GameEntry::Constant()->constantData.EatSpeed = 4;
  GameEntry::Constant()->constantData.CheckOutSpeed = 3;
  ASSERT_FALSE(Active(kPier));
  // The first pad faces the street's camera and names its unlock in the player's language.
  engine::Transform* pad = nullptr;
  for (int i = 0; i < scene->Root()->childCount() && !pad; ++i)
    if (scene->Root()->GetChild(i)->gameObject().name() == "UnlockPoint") pad = scene->Root()->GetChild(i);
  ASSERT_NE(pad, nullptr);
  engine::Camera* camera = CameraManager::Instance().MainCamera.Get();
  ASSERT_NE(camera, nullptr);
  // Turned when placed; the camera has settled by a few degrees since.
  const engine::Quat bubble = pad->Find("TipsCanvas/Normal")->rotation();
  EXPECT_GT(engine::Angle(bubble, engine::Quat{}), 10.0f);
  EXPECT_LT(engine::Angle(bubble, camera->transform().rotation()), 5.0f);
  EXPECT_LT(engine::Angle(pad->Find("TipsCanvas/NameText")->rotation(), bubble), 0.1f) << "the name reads with the price";
  EXPECT_EQ(pad->gameObject().GetComponent<UnLockModule>()->NameShown(), LanguageTool::GetLang(3001));
  EXPECT_FALSE(LanguageTool::GetLang(3001).empty());

  // The starting cash buys the pier, and then the grill with its table and register.
  PayInto(1001, {-8, 0, 6});
  ASSERT_TRUE(Progress().IsBought(1001));
  EXPECT_TRUE(Active(kPier));
  EXPECT_EQ(Global::Instance().Cash(), 40);
  ASSERT_TRUE(Progress().PaidInto(1002).has_value()) << "the next pad is on offer";
  EXPECT_EQ(PadsShown(), std::vector<Vec3>{Vec3(-1, 0, 5)}) << "the spent pad went back to its pool";
  PayInto(1002, {-1, 0, 5});
  ASSERT_TRUE(Progress().IsBought(1002));
  for (int id : {kGrill, kTable, kRegister}) EXPECT_TRUE(Active(id)) << id;
  EXPECT_FALSE(Active(kTrash));
  EXPECT_EQ(PadsShown().size(), 2u) << "the fisher's and the bin's pads";
  EXPECT_EQ(Global::Instance().Cash(), 0);

  // Working the pier fills its basket; the player takes the catch there.
  auto* pier = Get<FishingFarm>(kPier);
  ASSERT_NE(pier, nullptr);
  GoTo(At(kPier, "WorkPoint"));
  ASSERT_TRUE(RunUntil([&] { return pier->GetChargedManager().Worker != nullptr; }, 3)) << "the player charges and works";
  ASSERT_TRUE(RunUntil([&] { return pier->Products().size() >= 3; }, 60)) << "fish land in the basket";
  GoTo(At(kPier, "Basket"));
  ASSERT_TRUE(RunUntil([&] { return Carried() >= 3; }, 3));
  EXPECT_EQ(pier->GetChargedManager().Worker, nullptr) << "stepping off let the pier go";
  for (auto& item : player->GetAllItems()) EXPECT_EQ(item->ItemId, kFish);
  EXPECT_EQ(Played("item_take"), Carried()) << "a take sound for each fish";

  // The grill's shelf takes the fish.
  auto* grill = Get<Kitchen>(kGrill);
  ASSERT_NE(grill, nullptr);
  ASSERT_FALSE(grill->Containers().empty());
  FoodContainer& shelf = *grill->Containers()[0];
  ASSERT_EQ(grill->FoodPoints.size(), 2u);
  EXPECT_FALSE(grill->FoodPoints[1].Point->gameObject().activeSelf()) << "no fish balls before the factory";
  const int carried = Carried();
  GoTo(At(kGrill, "FoodArea"));
  ASSERT_TRUE(RunUntil([&] { return Carried() == 0; }, 3));
  Run(1);  // the last fish lands
  EXPECT_EQ(static_cast<int>(shelf.Items().size()), carried);

  // A guest sits; the player works the wok and the dish flies to the seat.
  auto* table = Get<DiningTable>(kTable);
  ASSERT_NE(table, nullptr);
  const SitPoint* seat = table->GetEmptyAndCleanSit();
  ASSERT_NE(seat, nullptr);
  Guest guest;
  const int seatIndex = table->Sit(seat, guest);
  ASSERT_GE(seatIndex, 0);
  GoTo(At(kGrill, "wok/trigger"));
  ASSERT_TRUE(RunUntil([&] { return !guest.eating.empty(); }, 30)) << "cooked and served";
  EXPECT_EQ(static_cast<int>(shelf.Items().size()), carried - 1) << "one fish went into the dish";
  Run(3);
  EXPECT_FALSE(guest.stoodUp) << "the tuning record gives a meal 4 s";
  ASSERT_TRUE(RunUntil([&] { return guest.stoodUp; }, 1.5f));
  ASSERT_EQ(guest.eaten, std::vector<int>{kGrilledFish});

  // The player cleans the seat the guest left dirty.
  SitPointState* state = table->GetSitPointState(seatIndex);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->State, CleanState::CS_DIRTY);
  GoTo(state->Point.TrrigerArea->position());
  ASSERT_TRUE(RunUntil([&] { return state->State == CleanState::CS_VERY_CLEAN; }, 10));
  EXPECT_EQ(table->GetEmptyAndCleanSit(), seat) << "free for the next guest";

  // The register worked by the player checks a guest out; the bills go to the counter.
  auto* reg = Get<CashRigster>(kRegister);
  ASSERT_NE(reg, nullptr);
  GoTo(At(kRegister, "WorkPoint"));
  Payer payer;
  payer.foods = {guest.eaten[0], guest.eaten[0]};
  ASSERT_TRUE(RunUntil([&] { return reg->CanCheckout(payer); }, 3)) << "a worker at the register";
  reg->EnterCheckout(payer);
  Run(2.5f);
  EXPECT_FALSE(payer.paid) << "the tuning record gives a checkout 3 s";
  ASSERT_TRUE(RunUntil([&] { return payer.paid; }, 3));
  EXPECT_EQ(Played("cash_fly"), 1) << "the register is on screen";
  Run(2);
  EXPECT_EQ(Global::Instance().Cash(), 0) << "bills wait on the counter";

  // Standing at the pick-up takes them into the cash.
  GoTo(At(kRegister, "PickUp"));
  ASSERT_TRUE(RunUntil([&] { return Global::Instance().Cash() > 0; }, 5));
  Run(3);
  const int earned = Global::Instance().Cash();
  EXPECT_EQ(earned, 2 * kGrilledFishPrice) << "two dishes at the item price, multiplier 1";

  // The cash goes into the fisher's hiring pad.
  ASSERT_TRUE(Progress().PaidInto(1003).has_value());
  PayInto(1003, {-10, 0, 3});
  const int paid = Progress().PaidInto(1003).value_or(-1);
  EXPECT_EQ(paid, earned) << "all of it: the hire costs more";
  EXPECT_EQ(Global::Instance().Cash(), 0);
  const int cashBefore = Global::Instance().Cash();
  const int shelfBefore = static_cast<int>(shelf.Items().size());
  const int grillLevel = BuildingModule::Instance().GetBuildingLv(kGrill);
  GoTo({0, 0, 0});  // stepping off the pad stores its progress

  // A restart from the same folder, ten minutes later, finds the street as it was left, and the
  // street has earned the offline gain of its last unlock for each full minute away.
  app.reset();
  clock += 600;
  Start();
  EXPECT_FLOAT_EQ(OfflineModule::Instance().GetSceneOfflineAward(1), 10 * kGrillOfflineGain);
  EXPECT_EQ(Global::Instance().Cash(), cashBefore);
  EXPECT_TRUE(Progress().IsBought(1001));
  EXPECT_TRUE(Progress().IsBought(1002));
  EXPECT_EQ(Progress().PaidInto(1003), paid) << "the part paid into the hiring pad";
  for (int id : {kPier, kGrill, kTable, kRegister}) EXPECT_TRUE(Active(id)) << id;
  EXPECT_EQ(BuildingModule::Instance().GetBuildingLv(kGrill), grillLevel);
  auto* grill2 = Get<Kitchen>(kGrill);
  ASSERT_NE(grill2, nullptr);
  ASSERT_FALSE(grill2->Containers().empty());
  EXPECT_EQ(static_cast<int>(grill2->Containers()[0]->Items().size()), shelfBefore);
}

// A new player is led through the whole tutorial by playing: every step ends on what the street
// itself reports, and each step's marker points at the place the player has to go.
TEST_F(FirstStreetPlay, ANewPlayerPlaysTheTutorialFromItsFirstStepToItsLast) {
  Start();
  ASSERT_NE(GameEntry::Constant(), nullptr);
  GameEntry::Constant()->constantData.EatSpeed = 4;
  GameEntry::Constant()->constantData.CheckOutSpeed = 3;
  fw::UIForm* guideForm = GameEntry::UI()->GetUIForm(AssetUtility::GetUIFormAsset("GuideUIForm"));
  ASSERT_NE(guideForm, nullptr);
  auto* guide = guideForm->LogicAs<GuideUIForm>();
  auto step = [] { return Global::Instance().GuideStape(); };
  auto markerAt = [&]() -> std::optional<Vec3> {
    ArrowForTargetPos* m = guide->TutorialMarker();
    return m ? std::optional<Vec3>(m->targetPos) : std::nullopt;
  };
  // The steps at a work station hide their sign while the player stands in its zone.
  auto signHiddenByZone = [&] {
    ArrowForTargetPos* m = guide->TutorialMarker();
    return m && m->HideCondition && m->HideCondition();
  };
  ASSERT_TRUE(RunUntil([&] { return guide->TutorialMarker() != nullptr; }, 3)) << "shown once the loading ends";
  ASSERT_EQ(step(), 0);

  // Steps 0 and 1: the two pads the starting cash buys.
  PayInto(1001, {-8, 0, 6});
  ASSERT_EQ(step(), 1);
  PayInto(1002, {-1, 0, 5});
  ASSERT_EQ(step(), 2);
  ASSERT_TRUE(markerAt());
  EXPECT_FALSE(signHiddenByZone());

  // Step 2 ends on the pier's first catch, step 3 on taking the fish, step 4 on putting them.
  auto* pier = Get<FishingFarm>(kPier);
  ASSERT_NE(pier, nullptr);
  GoTo(At(kPier, "WorkPoint"));
  EXPECT_TRUE(signHiddenByZone()) << "at the pier";
  ASSERT_TRUE(RunUntil([&] { return step() == 3; }, 60)) << "the first catch";
  ASSERT_TRUE(RunUntil([&] { return pier->Products().size() >= 3; }, 60));
  EXPECT_EQ(step(), 3) << "later catches end nothing more";
  GoTo(At(kPier, "Basket"));
  ASSERT_TRUE(RunUntil([&] { return Carried() >= 3; }, 3));
  Run(0.5f);
  EXPECT_EQ(step(), 4) << "several fish taken end one step";
  GoTo(At(kGrill, "FoodArea"));
  ASSERT_TRUE(RunUntil([&] { return Carried() == 0; }, 3));
  Run(1);
  EXPECT_EQ(step(), 5);
  EXPECT_FALSE(signHiddenByZone());

  // Step 5 ends on a cooked dish, step 6 (no marker) on the guest leaving the seat.
  auto* table = Get<DiningTable>(kTable);
  ASSERT_NE(table, nullptr);
  Guest guest;
  const int seatIndex = table->Sit(table->GetEmptyAndCleanSit(), guest);
  ASSERT_GE(seatIndex, 0);
  GoTo(At(kGrill, "wok/trigger"));
  EXPECT_TRUE(signHiddenByZone()) << "at the wok";
  ASSERT_TRUE(RunUntil([&] { return step() == 6; }, 30)) << "cooked";
  EXPECT_FALSE(markerAt());
  ASSERT_TRUE(RunUntil([&] { return step() == 7; }, 10)) << "eaten";

  // Step 7 points just above the dirty seat and ends when it is clean.
  SitPointState* state = table->GetSitPointState(seatIndex);
  ASSERT_NE(state, nullptr);
  ASSERT_TRUE(markerAt());
  ASSERT_NE(state->Point.EatTransform, nullptr);
  EXPECT_TRUE(engine::NearlyEqual(*markerAt(), state->Point.EatTransform->position() + Vec3{0, 0.4f, 0}));
  GoTo(state->Point.TrrigerArea->position());
  ASSERT_TRUE(RunUntil([&] { return step() == 8; }, 10)) << "cleaned";

  // Step 8 ends on a checkout at the register, step 9 on taking its bills.
  auto* reg = Get<CashRigster>(kRegister);
  ASSERT_NE(reg, nullptr);
  EXPECT_FALSE(signHiddenByZone());
  GoTo(At(kRegister, "WorkPoint"));
  EXPECT_TRUE(signHiddenByZone()) << "at the register";
  Payer payer;
  payer.foods = guest.eaten;
  ASSERT_TRUE(RunUntil([&] { return reg->CanCheckout(payer); }, 3));
  reg->EnterCheckout(payer);
  ASSERT_TRUE(RunUntil([&] { return step() == 9; }, 6)) << "checked out";
  Run(2);
  GoTo(At(kRegister, "PickUp"));
  ASSERT_TRUE(RunUntil([&] { return step() == 10; }, 5)) << "the bills taken";
  Run(3);
  EXPECT_EQ(step(), 10) << "the register's other events count nothing more";
  EXPECT_FALSE(markerAt());

  // Meanwhile the handbook earned the two pads' entries and the fish's; their cards pop up one
  // after another, and closing the first unlocks the HUD's handbook button.
  IllustratedHandbookManager& handbook = IllustratedHandbookManager::Instance();
  for (int id : {1, 2, 11}) EXPECT_TRUE(handbook.Record().Holds(id)) << id;
  auto card = [] {
    fw::UIForm* f = GameEntry::UI()->GetUIForm(AssetUtility::GetUIFormAsset("IllustratedHandbookTipUI"));
    return f ? f->LogicAs<IllustratedHandbookTipUI>() : nullptr;
  };
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(RunUntil([&] { return card() != nullptr; }, handbook.DelayTime() + 10)) << "card " << i;
    shown.push_back(card()->NameText->text);
    card()->CloseBtn->onClick.Invoke();
    Run(1);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{LanguageTool::GetLang(6001), LanguageTool::GetLang(6002),
                                             LanguageTool::GetLang(6011)}));
  EXPECT_EQ(card(), nullptr);
  EXPECT_EQ(GameEntry::UI()->GetUIForm(AssetUtility::GetUIFormAsset("IllustratedHandbookUI")), nullptr)
      << "a card from the queue does not lead to the book";
  fw::UIForm* hud = GameEntry::UI()->GetUIForm(AssetUtility::GetUIFormAsset("MainUI"));
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->LogicAs<MainForm>()->IllustratedHandbookBtn->gameObject().activeSelf());
}

TEST_F(FirstStreetPlay, FarmDrinkKitchenFactoryAndTrashBinWork) {
  Start();
  Global::Instance().SetGuideStape(kFinishedGuideStape);
  // A street whose building pads are all bought (staff rows left out: no one else works here).
  for (int id : {1001, 1002, 1004, 1005, 1008, 1011}) Progress().AddUnlock(id);
  Progress().Save();
  BuildingModule::Instance().SetBuildLv(kGrill, -1);  // the grill one level up
  app.reset();
  Start();
  for (int id : {kFarm, kDrink, kFactory, kTrash}) ASSERT_TRUE(Active(id)) << id;

  // The grill's level came back: its row, and the seats its table may use.
  EXPECT_EQ(BuildingModule::Instance().GetBuildingLv(kGrill), 2);
  ASSERT_NE(Get<Kitchen>(kGrill)->Base, nullptr);
  EXPECT_EQ(Get<Kitchen>(kGrill)->Base->Level, 2);
  auto* table = Get<DiningTable>(kTable);
  ASSERT_NE(table, nullptr);
  std::vector<bool> open;
  for (int i = 0; table->GetSitPointState(i); ++i) open.push_back(table->GetSitPointState(i)->Unlock);
  EXPECT_EQ(open, (std::vector<bool>{true, true, true, false})) << "three seats at the grill's second level";

  // The lemon farm hands its grown lemons to the player one at a time.
  auto* farm = Get<Farm>(kFarm);
  ASSERT_NE(farm, nullptr);
  const Vec3 farmAt = scene->GetBuildingObject(kFarm)->transform().position();
  GoTo(farmAt + Vec3{0, 0, -0.9f});
  ASSERT_TRUE(RunUntil([&] { return Carried() == 3; }, 3)) << "the three lemons grown at start";
  for (auto& item : player->GetAllItems()) EXPECT_EQ(item->ItemId, kLemon);

  // The drink kitchen's shelf takes them.
  auto* drink = Get<Kitchen>(kDrink);
  ASSERT_NE(drink, nullptr);
  ASSERT_FALSE(drink->Containers().empty());
  GoTo(At(kDrink, "FoodArea"));
  ASSERT_TRUE(RunUntil([&] { return Carried() == 0; }, 3));
  Run(1);
  EXPECT_EQ(drink->Containers()[0]->Items().size(), 3u);

  // The second table is the drink kitchen's: its guest gets lemonade made at the juice machine.
  auto* table2 = Get<DiningTable>(kTable2);
  ASSERT_NE(table2, nullptr);
  Guest guest;
  ASSERT_GE(table2->Sit(table2->GetEmptyAndCleanSit(), guest), 0);
  GoTo(At(kDrink, "wok/trigger"));
  ASSERT_TRUE(RunUntil([&] { return !guest.eaten.empty(); }, 30));
  EXPECT_EQ(guest.eaten, std::vector<int>{kLemonade});
  EXPECT_EQ(drink->Containers()[0]->Items().size(), 2u);

  // Fish put into the factory come out as fish balls at its other side.
  auto* factory = Get<Factory>(kFactory);
  ASSERT_NE(factory, nullptr);
  for (int i = 0; i < 2; ++i) player->Take(pworld::MakeItem(kFish));
  ASSERT_EQ(Carried(), 2);
  GoTo(At(kFactory, "PutArea"));
  ASSERT_TRUE(RunUntil([&] { return Carried() == 0; }, 3)) << "the factory takes the fish";
  Run(6);
  GoTo(At(kFactory, "TakeArea"));
  ASSERT_TRUE(RunUntil([&] { return Carried() >= 1; }, 3)) << "a fish ball is made and taken";
  for (auto& item : player->GetAllItems()) EXPECT_EQ(item->ItemId, kFishBall);

  // The grill's fish-ball shelf opened with the factory and takes them.
  auto* grill = Get<Kitchen>(kGrill);
  ASSERT_EQ(grill->FoodPoints.size(), 2u);
  EXPECT_TRUE(grill->FoodPoints[1].IsUnlock);
  EXPECT_TRUE(grill->FoodPoints[1].Point->gameObject().activeSelf());
  const int balls = Carried();
  GoTo(At(kGrill, "FoodArea"));
  ASSERT_TRUE(RunUntil([&] { return Carried() == 0; }, 3));
  EXPECT_EQ(static_cast<int>(grill->Containers()[1]->Items().size()), balls);
  // With no fish on the other shelf, the grill's guest gets a fish-ball skewer.
  ASSERT_TRUE(grill->Containers()[0]->Items().empty());
  Guest skewerGuest;
  ASSERT_GE(table->Sit(table->GetEmptyAndCleanSit(), skewerGuest), 0);
  GoTo(At(kGrill, "wok/trigger"));
  ASSERT_TRUE(RunUntil([&] { return !skewerGuest.eaten.empty(); }, 30));
  EXPECT_EQ(skewerGuest.eaten, std::vector<int>{kFishBallSkewer});

  // The bin takes whatever the player carries.
  player->Take(pworld::MakeItem(kFish));
  const Vec3 binAt = scene->GetBuildingObject(kTrash)->transform().position();
  GoTo(binAt + Vec3{0, 0, -0.7f});
  ASSERT_TRUE(RunUntil([&] { return Carried() == 0; }, 2));
}

// The street's last pad opens the gate to the next street: the gate shows, the camera visits it,
// it stays open across a restart, and walking into it closes it for good and leads to scene 2.
TEST_F(FirstStreetPlay, LastPadOpensTheGateWhichLeadsToTheNextStreet) {
  Start();
  Global::Instance().SetGuideStape(kFinishedGuideStape);
  auto gate = [&] { return scene->SceneSwitch.Get(); };
  ASSERT_NE(gate(), nullptr) << "the gate registers itself with the scene when it wakes";
  EXPECT_FALSE(gate()->activeSelf()) << "closed on a fresh profile";
  const Vec3 gateAt = gate()->transform().position();

  Progress().AddCurrentLock(1022);
  scene->ShowLockPointById(1022);
  Global::Instance().AddCash(10000, CostType::None);
  Run(1);  // a pad placed under the player waits for it to step off first
  PayInto(1022, {0, 0, -8});
  ASSERT_TRUE(Progress().IsBought(1022));
  const std::vector<int>& scenes = Global::Instance().GetUnlockSceneList();
  EXPECT_NE(std::find(scenes.begin(), scenes.end(), 2), scenes.end());
  ASSERT_TRUE(gate()->activeSelf());
  SceneSwitch* sw = gate()->GetComponent<SceneSwitch>();
  EXPECT_TRUE(sw->IsOpen());
  EXPECT_NE(sw->BubbleId(), -1) << "the guide points at the open gate";
  EXPECT_TRUE(Global::Instance().GetBoolCache("1_SceneSwitch", false));
  CameraManager& rig = CameraManager::Instance();
  EXPECT_TRUE(RunUntil([&] {
    kit::VirtualCamera* cam = rig.NormalCamera.Get();
    return rig.AutoFollow() && cam && cam->follow && engine::NearlyEqual(cam->follow->position(), gateAt, 0.5f);
  }, 2)) << "the camera visits the gate";
  EXPECT_TRUE(RunUntil([&] { return !rig.AutoFollow(); }, 6));

  // A restart finds the gate open.
  Start();
  Global::Instance().SetGuideStape(kFinishedGuideStape);
  ASSERT_NE(gate(), nullptr);
  EXPECT_TRUE(gate()->activeSelf());

  // Chasing a thief through the gate does not count; walking in afterwards does.
  player->StartCapture();
  GoTo(gateAt);
  Run(0.2f);
  EXPECT_TRUE(gate()->activeSelf());
  EXPECT_FALSE(Global::Instance().GetBoolCache("SceneTrriger", false));
  player->EndCapture();
  GoTo({0, 0, 0});
  Run(0.2f);
  GoTo(gateAt);
  Run(0.2f);
  EXPECT_FALSE(gate()->activeSelf()) << "used once, closed for good";
  EXPECT_FALSE(Global::Instance().GetBoolCache("1_SceneSwitch", true));
  EXPECT_TRUE(Global::Instance().GetBoolCache("SceneTrriger", false));
  EXPECT_TRUE(GameEntry::UI()->HasUIForm(AssetUtility::GetUIFormAsset(SceneSwitchForm::kFormName)));
  EXPECT_TRUE(RunUntil([&] { return app->CurrentGame()->SceneId() == 2; }, 8)) << "the transition leads to the next street";
}

}  // namespace
}  // namespace game
