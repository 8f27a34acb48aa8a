// The thief on the first street through the real start-up chain: a profile with the thief's pad
// bought and a full counter; the thief walks to the register, robs it or leaves, runs for its exit
// and is caught by the player's net or escapes. Leaving the street mid-theft leaves nothing behind,
// and an investigation under way outlasts a street change.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation.h"
#include "engine/game_object.h"
#include "engine/store/settings_store.h"
#include "engine/transform.h"
#include "framework/event/event_component.h"
#include "framework/ui/form_service.h"
#include "framework/ui/ui_form.h"
#include "framework/setting/setting_component.h"
#include "game/activities/investigation_forms.h"
#include "game/buildings/cash_register.h"
#include "game/characters/customer_states.h"
#include "game/characters/player.h"
#include "game/characters/steal_state.h"
#include "game/characters/thielf.h"
#include "game/characters/walk_state.h"
#include "game/frame/asset_utility.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/game_event_base.h"
#include "game/frame/simple_pool.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/ui/main_form.h"
#include "startup_chain.h"

namespace game {
namespace {

constexpr int kRegister = 5011001;
constexpr int kThiefPad = 1014;

struct ThiefStreet : StartupChain {
  void Frames(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) app->Frame();
  }
  void ReEnter(int sceneId) {
    app->CurrentGame()->SwitchScene(sceneId, false);
    ASSERT_TRUE(FramesUntil([&] { return Live() && Live()->SceneId == sceneId && Live()->IsCompelted(); }, 120));
  }
  // The thief's pad bought, the register's counter stored at `counter`, the street entered again.
  void EnterWithCounter(int counter) {
    ASSERT_NE(BootIntoFirstStreet(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return Live() && Live()->IsCompelted(); }, 60));
    Live()->GMUnlockById(kThiefPad);
    ReEnter(2);
    ReEnter(1);
    ASSERT_NE(Register(), nullptr);
    key = Register()->CounterKey();
    ReEnter(2);
    SetCounter(counter);
    ReEnter(1);
    ASSERT_EQ(Register()->TotalNum(), counter) << key << " " << GameEntry::Setting()->Store()->GetInt(key, -1);
    cash = &Global::Instance();
    fw::EventComponent* events = GameEntry::Event();
    ASSERT_NE(events, nullptr);
    EventExtension::Subscribe(events, CustomEventType::StealSucced, this, &ThiefStreet::OnSteal);
  }
  void TearDown() override {
    if (fw::EventComponent* events = app ? GameEntry::Event() : nullptr)
      EventExtension::Unsubscribe(events, CustomEventType::StealSucced, this, &ThiefStreet::OnSteal);
    StartupChain::TearDown();
  }
  void OnSteal(const void*, const GameEventBase&) { ++steals; }
  void SetCounter(int counter) {
    engine::SettingsStore* store = GameEntry::Setting()->Store();
    store->SetInt(key, counter);
    store->Save();
  }
  CashRigster* Register() {
    engine::GameObject* go = Live()->GetBuildingObject(kRegister);
    return go ? go->GetComponent<CashRigster>() : nullptr;
  }
  Thielf* Thief() { return Live()->GetThielf(); }
  std::string ThiefState() { return Thief() && Thief()->GetAI() ? Thief()->GetAI()->GetStateName() : ""; }
  Thielf* SendThief() {
    SpawnerManager::Instance().SpawnThielf();
    return Thief();
  }
  bool UntilState(const std::string& state, int frames = 60 * 60) {
    return FramesUntil([&] { return ThiefState() == state; }, frames);
  }
  // Bills left on a pooled thief model would ride onto the next thief.
  size_t BillsOnAPooledThief() {
    SPool* pool = SimplePool::Instance().GetPool("Thief");
    engine::GameObject* model = pool ? pool->Spawn(true) : nullptr;
    if (!model) return 0;
    engine::Transform* attach = model->transform().Find("Model");
    attach = attach ? attach->Find("ItemAttach") : nullptr;
    size_t bills = attach ? static_cast<size_t>(attach->childCount()) : 0;
    pool->Recycle(model);
    return bills;
  }
  // The player stands on the thief: the net in front of it touches the thief's collider.
  void PlayerOnThief() {
    Player* p = Live()->GetPlayer();
    engine::Vec3 at = Thief()->GetRoot()->position();
    p->SetPosition(at + engine::Vec3{0, 0, -0.8f});
    p->SetForward({0, 0, 1});
  }

  template <class F>
  F* OpenForm() {
    fw::UIForm* f = GameEntry::UI()->GetUIForm(AssetUtility::GetUIFormAsset(F::kFormName));
    return f ? f->template LogicAs<F>() : nullptr;
  }
  InvestagationState Invest() { return GamePlayManager::Instance().InvestState; }

  std::string key;
  Global* cash = nullptr;
  int steals = 0;
};

TEST_F(ThiefStreet, ACaughtThiefPaysTheCounterBackOnceAndFreesThePlayer) {
  ASSERT_NO_FATAL_FAILURE(EnterWithCounter(300));
  ASSERT_NE(SendThief(), nullptr);
  EXPECT_TRUE(Live()->HasThielfInScene);
  ASSERT_TRUE(UntilState(StealState::kName));
  int before = cash->Cash();
  Player* player = Live()->GetPlayer();
  ASSERT_TRUE(FramesUntil([&] { return player->Net() != nullptr; }, 4 * 60)) << "the net at 3 s";
  EXPECT_EQ(Thief()->Money, 300);
  EXPECT_TRUE(Thief()->IsGotMoney);
  EXPECT_EQ(Thief()->Moneys().size(), static_cast<size_t>(Thielf::kStackedBills));
  EXPECT_EQ(Register()->TotalNum(), 0);
  EXPECT_EQ(GameEntry::Setting()->Store()->GetInt(key, -1), 0) << "the emptied counter is stored at once";
  EXPECT_EQ(ThiefState(), DisapperState::kName);

  PlayerOnThief();
  ASSERT_TRUE(FramesUntil([&] { return Thief() && Thief()->IsBeCatched; }, 10)) << "the net touches the thief";
  EXPECT_TRUE(player->IsCatching());
  uint64_t caught = engine::Time::frameCount();
  ASSERT_TRUE(FramesUntil([&] { return Thief() == nullptr; }, 2 * 60));
  EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - caught) / 60.0, 0.8, 0.1);
  EXPECT_EQ(cash->Cash() - before, 300) << "paid once, as the bills scatter";
  EXPECT_FALSE(Live()->HasThielfInScene);
  Frames(1.5);
  EXPECT_TRUE(player->IsCatching()) << "held until 3 s after the catch";
  Frames(1.0);
  EXPECT_FALSE(player->IsCatching());
  EXPECT_EQ(player->Net(), nullptr);
  EXPECT_EQ(cash->Cash() - before, 300);
  EXPECT_EQ(steals, 0);
}

TEST_F(ThiefStreet, AnEscapedThiefLeavesTheTheftToInvestigate) {
  ASSERT_NO_FATAL_FAILURE(EnterWithCounter(250));
  ASSERT_NE(SendThief(), nullptr);
  ASSERT_TRUE(UntilState(DisapperState::kName));
  ASSERT_TRUE(FramesUntil([&] { return Thief() == nullptr; }, 90 * 60)) << "the thief reaches its exit";
  Frames(0.1);
  EXPECT_EQ(Global::Instance().ThielfStealMoney, 250);
  EXPECT_EQ(GamePlayManager::Instance().InvestState, InvestagationState::IS_START);
  EXPECT_EQ(steals, 1);
  EXPECT_EQ(Live()->GetPlayer()->Net(), nullptr) << "the chase ends with the escape";
  // No thief while the theft waits for its investigation.
  SetCounter(0);
  SpawnerManager::Instance().IsCashIsEnough = true;
  Frames(130);
  EXPECT_EQ(Thief(), nullptr);
}

// The first theft is investigated through the hire form; the player leaves the street and comes
// back to a full counter while the detective counts down. The countdown runs on and, until its
// result is collected, no thief comes to replace the sum it pays out; then thieves come again.
TEST_F(ThiefStreet, AnInvestigationUnderWayOutlastsAStreetChangeAndHoldsOffTheNextThief) {
  ASSERT_NO_FATAL_FAILURE(EnterWithCounter(300));
  Global::Instance().SetInvestigationGuideStep(1);
  ASSERT_NE(SendThief(), nullptr);
  ASSERT_TRUE(FramesUntil([&] { return steals == 1; }, 90 * 60)) << "the thief escapes";
  HireReconnoiterUI* hire = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (hire = OpenForm<HireReconnoiterUI>()) != nullptr; }, 60));
  hire->OnHire();
  ASSERT_TRUE(FramesUntil([&] { return Invest() == InvestagationState::IS_INVEST_ING; }, 60 * 60))
      << "the detective's scene ends in the countdown";

  ReEnter(2);
  SetCounter(400);
  ReEnter(1);
  EXPECT_EQ(Invest(), InvestagationState::IS_INVEST_ING);
  MainForm* hud = OpenForm<MainForm>();
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->Investigation->gameObject().activeSelf()) << "the running investigation keeps its button";
  SpawnerManager::Instance().IsCashIsEnough = true;
  ReconnoiterResultUI* result = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (result = OpenForm<ReconnoiterResultUI>()) != nullptr; }, 61 * 60));
  Frames(130);  // the result waits longer than the thief interval
  EXPECT_EQ(Thief(), nullptr);
  EXPECT_EQ(steals, 1);
  EXPECT_EQ(Invest(), InvestagationState::IS_INVEST_ING);
  EXPECT_EQ(Global::Instance().ThielfStealMoney, 300);

  int before = cash->Cash();
  result->OnCollect();
  ASSERT_TRUE(FramesUntil([&] { return cash->Cash() - before >= 285; }, 5 * 60)) << "300 less the 5 per cent fee";
  Frames(1);
  EXPECT_EQ(cash->Cash() - before, 285);
  EXPECT_EQ(Invest(), InvestagationState::IS_END);
  EXPECT_FALSE(hud->Investigation->gameObject().activeSelf());
  EXPECT_TRUE(FramesUntil([&] { return Thief() != nullptr; }, 130 * 60)) << "thieves come again";
}

// The chef takes the counter between the thief's arrival and its theft: nothing flies, no chase,
// and the thief walks out with nothing, unannounced.
TEST_F(ThiefStreet, ACounterEmptiedBeforeTheTheftLeavesTheThiefEmptyHanded) {
  ASSERT_NO_FATAL_FAILURE(EnterWithCounter(5));  // one bill
  ASSERT_NE(SendThief(), nullptr);
  ASSERT_TRUE(UntilState(StealState::kName));
  engine::Transform* pickUp = Register()->transform().Find("PickUp");
  ASSERT_NE(pickUp, nullptr);
  Player* player = Live()->GetPlayer();
  player->SetPosition(pickUp->position());
  ASSERT_TRUE(FramesUntil([&] { return Register()->TotalNum() == 0; }, 60)) << "taken within the camera's approach";
  ASSERT_TRUE(UntilState(DisapperState::kName, 5 * 60));
  EXPECT_EQ(player->Net(), nullptr) << "no chase without the money";
  EXPECT_EQ(Thief()->Money, 0);
  EXPECT_FALSE(Thief()->IsGotMoney);
  ASSERT_TRUE(FramesUntil([&] { return Thief() == nullptr; }, 90 * 60));
  Frames(0.1);
  EXPECT_EQ(steals, 0);
  EXPECT_EQ(GamePlayManager::Instance().InvestState, InvestagationState::IS_END);
}

// The seaside market's thief (pad 2005) is served by the same code: it robs the street's register
// and gets away through that street's own exit.
TEST_F(ThiefStreet, TheSecondStreetsThiefRobsItsRegisterAndEscapes) {
  constexpr int kSeasideRegister = 5021001, kSeasideThief = 2005;
  ASSERT_NO_FATAL_FAILURE(EnterWithCounter(0));
  ReEnter(2);
  Live()->GMUnlockById(kSeasideThief);
  ReEnter(1);
  ReEnter(2);
  engine::GameObject* reg = Live()->GetBuildingObject(kSeasideRegister);
  ASSERT_NE(reg, nullptr);
  ASSERT_TRUE(reg->activeInHierarchy());
  key = reg->GetComponent<CashRigster>()->CounterKey();
  ReEnter(1);
  SetCounter(400);
  ReEnter(2);
  ASSERT_EQ(Live()->GetBuildingObject(kSeasideRegister)->GetComponent<CashRigster>()->TotalNum(), 400);
  ASSERT_NE(SendThief(), nullptr);
  ASSERT_TRUE(UntilState(DisapperState::kName));
  EXPECT_EQ(Thief()->Money, 400);
  ASSERT_TRUE(FramesUntil([&] { return Thief() == nullptr; }, 90 * 60)) << "the thief reaches the street's exit";
  Frames(0.1);
  EXPECT_EQ(steals, 1);
  EXPECT_EQ(Global::Instance().ThielfStealMoney, 400);
}

// Both streets: from every thief point the walking mesh leads to the robbed register and on to the
// thief's own exit.
TEST_F(ThiefStreet, EveryThiefPointReachesTheRegisterAndTheExit) {
  ASSERT_NO_FATAL_FAILURE(EnterWithCounter(0));
  struct Street {
    int sceneId, registerId;
    std::vector<const char*> points;
  };
  for (const Street& st : {Street{1, kRegister, {"ThiefPoint01", "ThiefPoint02"}},
                           Street{2, 5021001, {"ThiefPoint01", "ThiefPoint02", "ThiefPoint03"}}}) {
    SCOPED_TRACE(st.sceneId);
    if (Live()->SceneId != st.sceneId) ReEnter(st.sceneId);
    auto mesh = engine::Navigation::Mesh();
    ASSERT_NE(mesh, nullptr);
    engine::GameObject* reg = Live()->GetBuildingObject(st.registerId);
    ASSERT_NE(reg, nullptr);
    engine::Transform* end = Live()->GetWorld()->Find("end");
    ASSERT_NE(end, nullptr);
    engine::GameObject* points = engine::GameObject::Find("ThiefPoint");
    ASSERT_NE(points, nullptr);
    for (const char* name : st.points) {
      SCOPED_TRACE(name);
      engine::Transform* p = points->transform().Find(name);
      ASSERT_NE(p, nullptr);
      engine::NavPath toRegister = mesh->FindPath(p->position(), reg->transform().position());
      ASSERT_NE(toRegister.status, engine::NavPathStatus::Invalid);
      ASSERT_FALSE(toRegister.corners.empty());
      // The register stands on the mesh's edge: the walk ends beside it.
      EXPECT_LT(engine::Distance(toRegister.corners.back(), reg->transform().position()), 1.5f);
      engine::NavPath out = mesh->FindPath(toRegister.corners.back(), end->position());
      EXPECT_EQ(out.status, engine::NavPathStatus::Complete);
    }
  }
}

// Arrivals that find no chance: the thief walks off with nothing and is removed without a word.
struct Refusal {
  const char* name;
  int counter;
  std::function<void(ThiefStreet&)> arrange;
};

TEST_F(ThiefStreet, AThiefWithoutAChanceLeavesQuietly) {
  const Refusal cases[] = {
      {"empty counter", 0, [](ThiefStreet&) {}},
      {"player trading", 300, [](ThiefStreet& t) { t.Live()->GetPlayer()->InTrade = true; }},
      {"special play", 300, [](ThiefStreet&) { GamePlayManager::Instance().SetPlayerCanMove(true); }},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(EnterWithCounter(c.counter));
    c.arrange(*this);
    ASSERT_NE(SendThief(), nullptr);
    ASSERT_TRUE(UntilState(DisapperState::kName));
    EXPECT_EQ(Thief()->Money, 0);
    Live()->GetPlayer()->InTrade = false;
    GamePlayManager::Instance().SetPlayerCanMove(false);
    ASSERT_TRUE(FramesUntil([&] { return Thief() == nullptr; }, 90 * 60));
    EXPECT_EQ(Register()->TotalNum(), c.counter);
    EXPECT_EQ(steals, 0);
    EXPECT_EQ(Live()->GetPlayer()->Net(), nullptr);
    TearDown();
    SetUp();
  }
}

// Leaving the street at each step of a theft: nothing touches the gone thief (run it under the
// sanitizers), and the bills on its arms are not left on its pooled model.
TEST_F(ThiefStreet, LeavingTheStreetMidTheftLeavesNothingBehind) {
  struct Phase {
    const char* name;
    std::function<bool(ThiefStreet&)> reached;
  };
  const Phase phases[] = {
      {"walking", [](ThiefStreet& t) { return t.ThiefState() == WalkState::kName; }},
      {"camera tour", [](ThiefStreet& t) { return t.ThiefState() == StealState::kName; }},
      {"bills flying", [](ThiefStreet& t) { return t.Register()->IsTakeMoney(); }},
      {"carrying", [](ThiefStreet& t) { return t.ThiefState() == DisapperState::kName; }},
      {"mid-spin",
       [](ThiefStreet& t) {
         if (t.ThiefState() == DisapperState::kName && !t.Thief()->IsBeCatched) t.PlayerOnThief();
         return t.Thief()->IsBeCatched;
       }},
  };
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.name);
    ASSERT_NO_FATAL_FAILURE(EnterWithCounter(300));
    int before = cash->Cash();
    ASSERT_NE(SendThief(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return Thief() && p.reached(*this); }, 60 * 60));
    bool caught = Thief()->IsBeCatched;
    if (caught) Frames(0.6);  // into the spin
    ReEnter(2);
    Frames(4);
    EXPECT_EQ(BillsOnAPooledThief(), 0u);
    EXPECT_EQ(cash->Cash() - before, caught ? 300 : 0) << "a catch pays once, spin or not";
    ReEnter(1);
    EXPECT_EQ(Thief(), nullptr);
    EXPECT_FALSE(Live()->HasThielfInScene);
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace game
