/*
 * Connects the unlock pads to the rest of the game by giving unset hooks of the current
 * UnlockLinks a lambda over the profile, the tables, the staff or the buildings. A hook that was
 * set earlier keeps its function. The lambdas capture nothing and look their singleton up when
 * called, so a pad reads the state of that moment.
 */
#include "game/progress/unlock_module_progress.h"

#include "game/frame/language_tool.h"
#include "game/frame/load_image_tool.h"
#include "game/progress/building_module.h"
#include "game/progress/global.h"
#include "game/progress/npc_module.h"
#include "game/progress/progress_tables.h"

namespace game {

void WireUnlockProgressLinks() {
  UnlockLinks& l = UnlockLinks::Current();
  SetIfEmpty(l.unlockRow, [](int id) { return Tables().Unlock(id); });
  // The cast fixes the lambda's return type at 64 bits, whatever type Cash() has.
  SetIfEmpty(l.cash, [] { return static_cast<std::int64_t>(Global::Instance().Cash()); });
  SetIfEmpty(l.sceneId, [] { return Global::Instance().CurrentSceneId(); });
  SetIfEmpty(l.loadIcon, [](engine::Image& image, const std::string& path) { LoadImageTool::LoadImage(&image, path, true); });
  SetIfEmpty(l.wordsText, [](int id) { return LanguageTool::GetLang(id); });
  SetIfEmpty(l.addUnlockedScene, [](int sceneId) { Global::Instance().AddUnlockScene(sceneId); });
  SetIfEmpty(l.addNewNpc, [](int id) { NpcModule::Instance().AddNewNpc(id); });
  SetIfEmpty(l.npcLevel, [](int type) { return NpcModule::Instance().GetNpcLv(type); });
  SetIfEmpty(l.npcData, [](int type, int lv) { return NpcModule::Instance().GetNpcData(type, lv); });
  // The migration replays level rows with the same -1 argument, here and for buildings; change
  // both places together.
  SetIfEmpty(l.npcLevelUp, [](int type) { NpcModule::Instance().NpcLevelUpTo(type, -1); });
  SetIfEmpty(l.buildingLevel, [](int id) { return BuildingModule::Instance().GetBuildingLv(id); });
  SetIfEmpty(l.buildData, [](int id, int lv) { return BuildingModule::Instance().GetBuildBaseData(id, lv); });
  SetIfEmpty(l.buildLevelUp, [](int id) { BuildingModule::Instance().SetBuildLv(id, -1); });
}

}  // namespace game
