// The level-up effects' texts load in the running game: the player's art-font folder and the
// image loader, not only the seams tests fill.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/characters/entity_helper.h"
#include "game/frame/language_tool.h"
#include "game/frame/load_image_tool.h"
#include "game/frame/simple_pool.h"
#include "startup_chain.h"

namespace game {
namespace {

TEST_F(StartupChain, LevelUpTextsLoadInThePlayersArtFont) {
  ASSERT_NE(BootIntoFirstStreet(), nullptr);
  engine::LogCapture log;
  for (const bool chinese : {false, true}) {
    SCOPED_TRACE(chinese);
    LanguageTool::SetLanguage(chinese ? kLanguageChinese : kLanguageEnglish);
    SPool* pool = SimplePool::Instance().GetPool(EntityHelper::RoleLevelUpEffect);
    ASSERT_NE(pool, nullptr);
    engine::GameObject* fx = pool->Spawn(true);
    EntityHelper::ReloadEffectAttr(fx, "level_fx_star|level_fx_coin", true);
    for (int i = 0; i < 5; ++i) app->Frame();
    const std::string folder = chinese ? "ChineseArtFont/" : "EnglishArtFont/";
    for (const char* art : {"level_fx_star", "level_fx_coin"})
      EXPECT_TRUE(LoadImageTool::imgDic().count("Assets/GameAssets/UI/UIAtlas/" + folder + art + ".png")) << art;
  }
  EXPECT_FALSE(log.Contains("cannot load art"));
}

}  // namespace
}  // namespace game
