#include "game/progress/profile_test_support.h"

#include "engine/game_object.h"
#include "framework/core/framework_root.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"

namespace game::testing_support {

EventWorld::EventWorld() {
  auto* root = engine::GameObject::Create("GameFramework");
  root->AddComponent<fw::FrameworkRoot>();
  events_ = root->AddComponent<fw::EventComponent>();
  GameEntry::InitBuiltinComponents();
  for (int id = kFirstCustomEvent; id <= kLastCustomEvent; ++id)
    EventExtension::Subscribe(events_, static_cast<CustomEventType>(id), this, &EventWorld::OnEvent);
}

EventWorld::~EventWorld() = default;

void EventWorld::Frame() { engine_.Frame(1.0 / 30); }

void EventWorld::OnEvent(const void*, const GameEventBase& e) { heard.push_back({e.EventType(), e.UserData()}); }

std::vector<EventWorld::Heard> EventWorld::Of(CustomEventType type) const {
  std::vector<Heard> out;
  for (const Heard& h : heard)
    if (h.type == type) out.push_back(h);
  return out;
}

std::string UnlockLine(int id, int scene, int kind, const std::string& prefab, const std::string& next,
                       const std::string& functions, const std::string& values) {
  // Id Name Words MapID Position UnlockType ForceGuide UnlockPrefab NextID FunctionType TypeValues Cost
  // Icon GuestNum GuestID Desc OfflineGain SalmonPrice BeerPrice TipPrice SunbathPrice CustomerTips
  // Archives BigEater
  return std::to_string(id) + "\tpad\t0\t" + std::to_string(scene) + "\t0|0|0\t" + std::to_string(kind) + "\t0\t" +
         prefab + "\t" + next + "\t" + functions + "\t" + values + "\t100\ticon\t0\t\t\t0\t\t\t\t\t\t\t";
}

ProgressTablesFixture::ProgressTablesFixture() {
  // Id SceneID InitialPoint PlayerSpawnPoint Name Words Icon Reward Thief ThiefFlushed ThiefProbability
  // ThiefType SpecialPlay Remark Bgm Cash BigEater
  tables_.Load<TBStageBase>({"1\tFoodStreet\t101\tSpawn\tstreet\t0\ticon\t200\t0\t\t\t0\t\t\t0\t0\t0",
                             "2\tSeaside\t201\tSpawn\tseaside\t0\ticon\t3000\t0\t\t\t0\t\t\t0\t0\t0"});
  const std::string lines[] = {
      UnlockLine(101, 1, 1, "12", "102"),        UnlockLine(102, 1, 1, "13|14", "103|104"),
      UnlockLine(103, 1, 2, "5001|5002", "105"), UnlockLine(104, 1, 3, "4", "105"),
      UnlockLine(150, 1, 1, "0", ""),            UnlockLine(105, 1, 4, "13", "106|101"),
      UnlockLine(106, 1, 1, "15", "107", "1", "2"), UnlockLine(107, 1, 2, "5003", "108"),
      UnlockLine(108, 1, 1, "16", ""),           UnlockLine(201, 2, 1, "21", "202"),
      UnlockLine(202, 2, 2, "6001", ""),
  };
  std::vector<std::string_view> views(std::begin(lines), std::end(lines));
  std::string text;
  for (std::string_view line : views) text += "\t" + std::string(line) + "\n";
  fw::DataTableReadResult read = tables_.Service().LoadFromText(TBUnlockBase::kTypeName, text);
  EXPECT_TRUE(read.ok) << read.error;
  // Id Name Icon CookingID ChasirID BuildPrefabs ChairPrefabs Boundary Level Cost CarryUpgrade Desc MapID Effects
  tables_.Load<TBBuildUpgradeBase>({
      "1\tk1\ti\t12\t0\tp\tc\t0\t1\t0\t0\t\t1\t", "2\tk2\ti\t12\t0\tp\tc\t0\t2\t10\t0\t\t1\t",
      "3\tk3\ti\t12\t0\tp\tc\t0\t3\t20\t0\t\t1\t", "4\tt1\ti\t13\t0\tp\tc\t0\t1\t0\t0\t\t1\t",
      "5\tt2\ti\t13\t0\tp\tc\t0\t2\t10\t0\t\t1\t", "6\tt3\ti\t13\t0\tp\tc\t0\t3\t20\t0\t\t1\t",
      "7\tother\ti\t21\t0\tp\tc\t0\t1\t0\t0\t\t2\t",
  });
  // Id Name Icon Type Level Carry Speed CookingSpeed CleanSpeed Fish Cost MapID Effects
  tables_.Load<TBCharacterUpgradeBase>({
      "1\tp1\ti\t1\t1\t4\t4.5\t2.5\t1.5\t3\t0\t1\t", "2\tp2\ti\t1\t2\t6\t5\t2\t1.2\t2.5\t9\t1\t",
      "3\tp3\ti\t1\t3\t8\t5.5\t1.6\t1\t2\t60\t1\t", "4\tc1\ti\t4\t1\t4\t4.5\t2.5\t1.5\t3\t0\t1\t",
      "5\tc2\ti\t4\t2\t6\t5\t2\t1.2\t2.5\t9\t1\t", "6\tc3\ti\t4\t3\t8\t5.5\t1.6\t1\t2\t60\t1\t",
  });
  // Id SteerName Coordinate
  tables_.Load<TBSteer>({"1\tfirst\t1.5|0|-2", "2\tbroken\t1|2"});
  SetProgressTables(ProgressTables::From(tables_.Service()));
}

ProgressTablesFixture::~ProgressTablesFixture() { SetProgressTables({}); }

}  // namespace game::testing_support
