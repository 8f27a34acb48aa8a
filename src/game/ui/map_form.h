#pragma once
// The scene map: one row per scene of the stage table with its name, its unlock progress and the
// offline earnings waiting for it; a row offers going there, collecting the earnings, or
// collecting them twice over after a rewarded video. Rows are worked out afresh whenever shown.
#include <map>
#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"
#include "game/bridge/ad_type.h"
#include "game/data/stage_rows.h"
#include "game/frame/gm_button.h"
#include "game/frame/ugui_form.h"
#include "kit/scroll_list/scroll_list.h"

namespace game {

class MapItem {
 public:
  engine::Handle<engine::Text> Name, ProgressText, MoneyText, LockCaption;
  engine::Handle<engine::Image> Progress;
  engine::Handle<engine::GameObject> Current, Lock, Unreward, Unvideo;
  engine::Handle<GMButton> Go, Reward, Video;
  TBStageBase Base;
  int LockStatus = 0;  // 0 locked, 1 unlocked, 2 the running scene
  int BtnStatus = 0;   // 1 with earnings waiting

  explicit MapItem(engine::Transform& view);
  void RefreshStatus();
};

class MapForm : public UGuiForm, public kit::ScrollRowSource, public kit::ScrollDataSource {
 public:
  static constexpr const char* kFormName = "MapUI";
  static constexpr int kLockedCaption = 69;
  static constexpr int kTipVideoFailed = 65;

  engine::Handle<GMButton> CloseBtn;
  engine::Handle<engine::GameObject> ItemGO;

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void OnClose(bool isShutdown, const fw::UserData& userData) override;

  engine::GameObject* GetObject(int index) override;
  void ReturnObject(engine::Transform* view) override;
  void ProvideData(engine::Transform* view, int index) override;

  // The advert placement of the double button while `currentSceneId` is played; a scene without
  // a placement of its own uses the second street's.
  static ADType DoublePlacement(int currentSceneId);
  // The progress text of a ratio: rounded to two decimals (ties to even), as a percentage.
  static std::string ProgressPercent(float ratio);

  kit::ScrollList* List() const { return _list.Get(); }
  MapItem* ItemOf(engine::Transform* view);

 private:
  void OnGo(int sceneId);
  void OnCollect(int sceneId);
  void OnDouble(int sceneId);
  void RefreshRows();
  std::vector<TBStageBase> Stages() const;

  engine::Handle<kit::ScrollList> _list;
  std::vector<engine::Handle<engine::GameObject>> _idle;
  std::map<const engine::Transform*, std::shared_ptr<MapItem>> Trans2ItemDic;
  // Lives while the map is open; a late video answer does not touch rows of a closed map.
  std::shared_ptr<bool> _openToken;
};

}  // namespace game
