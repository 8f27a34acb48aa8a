/*
 * Checks two launch steps: mapping a language number to a resource variant, and parsing build
 * information from the component's text. Nothing is parsed until InitBuildInfo is called, and
 * missing or malformed text leaves the information null.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "game/frame/procedures.h"
#include "game/frame/resource_update_component.h"

using namespace game;

TEST(LaunchTest, ResourceVariantByLanguage) {
  struct Case {
    int language;
    const char* variant;
  };
  // The last two numbers, 0 and 10, have no variant of their own and fall back to zh-cn.
  const Case cases[] = {{8, "zh-cn"}, {9, "zh-tw"}, {14, "en-us"}, {28, "ko-kr"}, {0, "zh-cn"}, {10, "zh-cn"}};
  for (const Case& c : cases) EXPECT_STREQ(ProcedureLaunch::VariantOf(c.language), c.variant) << c.language;
}

TEST(LaunchTest, BuildInformation) {
  engine::Engine engine;
  auto* update = engine::GameObject::Create("GameFramework")->AddComponent<ResourceUpdateComponent>();
  EXPECT_EQ(update->GetBuildInfo(), nullptr) << "parsed only when the launch step asks";
  update->InitBuildInfo();
  ASSERT_NE(update->GetBuildInfo(), nullptr) << "the shipped config carries build information";
  EXPECT_EQ(update->GetBuildInfo()->InternalGameVersion, 1);

  auto* empty = engine::GameObject::Create("other")->AddComponent<ResourceUpdateComponent>();
  // A new component already carries the shipped text, so it is cleared to get the empty case.
  empty->m_BuildInfoTextAsset.clear();
  empty->InitBuildInfo();
  EXPECT_EQ(empty->GetBuildInfo(), nullptr) << "no text: stays empty";

  engine::LogCapture capture;
  // The array is never closed, so the text is not an object and the failure is logged.
  empty->m_BuildInfoTextAsset = "[1, 2";
  empty->InitBuildInfo();
  EXPECT_EQ(empty->GetBuildInfo(), nullptr);
  EXPECT_TRUE(capture.Contains("build information is not a JSON object"));
}
