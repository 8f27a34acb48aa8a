/*
 * Checks the keyed registry of object pools and the pools it holds: copies are handed out by
 * Spawn, taken back by Recycle, and kept idle up to a limit. The fixture supplies an inactive
 * root, under which returned objects are parented, and a detached template to copy from. A pool
 * has to be registered with CreatePool before GetPool can find it, since an unknown key gives
 * null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/frame/simple_pool.h"

using namespace game;

namespace {

struct PoolTest : ::testing::Test {
  // Declared before templ so that it is destroyed after it: the template is released while the
  // engine still exists.
  engine::Engine engine;
  engine::GameObject* poolRoot = nullptr;
  std::shared_ptr<engine::GameObject> templ;
  void SetUp() override {
    poolRoot = engine::GameObject::Create("Pool");
    poolRoot->SetActive(false);
    templ = std::shared_ptr<engine::GameObject>(engine::GameObject::CreateDetached("Coin"));
  }
};

TEST_F(PoolTest, RegistryKeepsFirstPool) {
  auto other = std::shared_ptr<engine::GameObject>(engine::GameObject::CreateDetached("Other"));
  SimplePool::Instance().CreatePool("Coin", templ, 1, 20, &poolRoot->transform());
  // A second registration under the same key changes nothing: the limit stays 20 and not 5, one
  // copy is idle and not three, and copies are still named after the first template.
  SimplePool::Instance().CreatePool("Coin", other, 3, 5, &poolRoot->transform());
  SPool* pool = SimplePool::Instance().GetPool("Coin");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->MaxSize(), 20);
  EXPECT_EQ(pool->IdleCount(), 1u) << "one made ahead";
  EXPECT_EQ(pool->Spawn(true)->name(), "Coin");
  EXPECT_EQ(SimplePool::Instance().GetPool("Never"), nullptr);
}

TEST_F(PoolTest, SpawnRecycleOrderAndCap) {
  SimplePool::Instance().CreatePool("Coin", templ, 2, 3, &poolRoot->transform());
  SPool* pool = SimplePool::Instance().GetPool("Coin");
  std::vector<engine::GameObject*> loans;
  loans.push_back(pool->Spawn(true));
  loans.push_back(pool->Spawn(false));
  EXPECT_TRUE(loans[0]->activeSelf());
  EXPECT_FALSE(loans[1]->activeSelf());
  // No upper bound on loans: an empty pool makes new copies.
  for (int i = 0; i < 5; ++i) loans.push_back(pool->Spawn(true));
  // Two loans and five more are seven different objects from a pool with a limit of 3, so the
  // limit counts idle copies and not those on loan.
  EXPECT_EQ(std::set<engine::GameObject*>(loans.begin(), loans.end()).size(), 7u);

  auto* elsewhere = engine::GameObject::Create("holder");
  // Moved away and offset first, so that the checks below show Recycle restoring both the parent
  // and the local position.
  loans[0]->transform().SetParent(&elsewhere->transform());
  loans[0]->transform().SetLocalPosition({3, 4, 5});
  pool->Recycle(loans[0]);
  pool->Recycle(loans[0]);  // twice: kept once
  pool->Recycle(nullptr);
  EXPECT_EQ(pool->IdleCount(), 1u);
  EXPECT_EQ(loans[0]->transform().parent(), &poolRoot->transform());
  EXPECT_FLOAT_EQ(loans[0]->transform().localPosition().x, 0);
  pool->Recycle(loans[1]);
  pool->Recycle(loans[2]);
  EXPECT_EQ(pool->IdleCount(), 3u);
  // Full: the next one recycled is destroyed.
  engine::Handle<engine::GameObject> extra(loans[3]);
  pool->Recycle(loans[3]);
  EXPECT_FALSE(extra) << "the pool already held its maximum";
  EXPECT_EQ(pool->IdleCount(), 3u);
  // Oldest idle first: the one recycled last comes out last.
  EXPECT_EQ(pool->Spawn(true), loans[0]);
  EXPECT_EQ(pool->Spawn(true), loans[1]);
  EXPECT_EQ(pool->Spawn(true), loans[2]);
}

}  // namespace
