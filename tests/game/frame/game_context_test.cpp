/*
 * Checks how per-context state lives and dies: it is made on first look-up, belongs to whichever
 * context is live, and is destroyed with that context. Tests open contexts in nested blocks or
 * free them early, then ask Live() or Current() which one answers. They rely on a context already
 * being there when a test body starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/frame/game_context.h"

namespace game {
namespace {

struct Counter {
  int value = 0;
};

// Notes its name in a shared list when it goes.
struct Goes {
  std::vector<std::string>* gone = nullptr;
  std::string name;
  ~Goes() {
    // Null until a test sets it, so an instance destroyed before that records nothing.
    if (gone) gone->push_back(name);
  }
};
struct First : Goes {};
struct Second : Goes {};

TEST(GameContext, StateIsMadeOnFirstUseAndBelongsToTheLiveContext) {
  GameContext* outer = GameContext::Live();
  ASSERT_NE(outer, nullptr) << "every test runs in a context";
  GameContext::Current<Counter>().value = 3;
  {
    GameContext inner;
    EXPECT_EQ(GameContext::Live(), &inner);
    EXPECT_EQ(GameContext::Current<Counter>().value, 0) << "a new context starts from nothing";
    GameContext::Current<Counter>().value = 7;
  }
  EXPECT_EQ(GameContext::Live(), outer);
  EXPECT_EQ(GameContext::Current<Counter>().value, 3);
}

TEST(GameContext, AContextFreedOutOfTurnLeavesTheOthersAnswering) {
  GameContext* outer = GameContext::Live();
  auto a = std::make_unique<GameContext>();
  auto b = std::make_unique<GameContext>();
  a.reset();  // the older one goes first
  EXPECT_EQ(GameContext::Live(), b.get());
  b.reset();
  EXPECT_EQ(GameContext::Live(), outer);
}

TEST(GameContext, StateGoesNewestFirstAndMayStillReachOlderState) {
  std::vector<std::string> gone;
  {
    GameContext context;
    auto& first = GameContext::Current<First>();
    first.gone = &gone;
    first.name = "first";
    // Looked up after First, so it is the newer of the two and has to be destroyed before it.
    auto& second = GameContext::Current<Second>();
    second.gone = &gone;
    second.name = "second";
  }
  EXPECT_EQ(gone, (std::vector<std::string>{"second", "first"}));
}

TEST(GameContext, DropMakesAFreshInstanceOnTheNextLookUp) {
  GameContext::Current<Counter>().value = 5;
  GameContext::Live()->Drop<Counter>();
  // Find only looks: it reports null here without making a Counter, and the Current call after it
  // builds one that starts at 0 again.
  EXPECT_EQ(GameContext::Live()->Find<Counter>(), nullptr);
  EXPECT_EQ(GameContext::Current<Counter>().value, 0);
}

TEST(GameContext, TaggedValuesOfOneTypeAreKeptApart) {
  ContextValue<struct NameA, std::string>() = "a";
  ContextValue<struct NameB, std::string>() = "b";
  EXPECT_EQ((ContextValue<struct NameA, std::string>()), "a");
  EXPECT_EQ((ContextValue<struct NameB, std::string>()), "b");
}

}  // namespace
}  // namespace game
