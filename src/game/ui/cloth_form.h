#pragma once
// The wardrobe: one card per skin, a 3D preview of the selected one, skins bought for cash or
// unlocked by rewarded videos, one skin given as the wardrobe tutorial's gift, and the player
// dressed in the selected skin when it closes.
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"
#include "game/characters/cloth_local_data.h"
#include "game/data/item_rows.h"
#include "game/frame/gm_button.h"
#include "game/frame/ugui_form.h"

namespace game {

class ClothItem {
 public:
  enum State { Owned = 1, ForCash = 2, ForVideos = 3, Gift = 4 };

  TBCloth row;
  engine::Handle<engine::GameObject> Go;
  engine::Handle<GMButton> Btn;
  engine::Handle<engine::Image> Icon;
  engine::Handle<engine::GameObject> Select, MoneyRoot, VideoRoot, GuideUnlockRoot;
  engine::Handle<engine::Text> MoneyCountText, VideoCountText;
  int State = Owned;

  void Init(std::function<void(ClothItem&)> click, bool big);
  // The card's state from the record (and the tutorial's gift mode).
  void SetData(const ClothLocalData& record, bool skinGuide);
  void SetStatus(int state);
  void SetSelected(bool selected);
};

class ClothForm : public UGuiForm {
 public:
  static constexpr const char* kFormName = "ClothUI";
  static constexpr int kTipVideoFailed = 65;
  static constexpr int kTipCapturing = 66;
  static constexpr int kTipBusy = 67;
  static constexpr int kChangeSound = 34;
  static constexpr float kHideModelDelay = 0.15f;
  static constexpr int kBuyWayCash = 1, kBuyWayVideo = 2, kBuyWayGift = 3;

  engine::Handle<engine::Transform> _modelRoot;
  engine::Handle<engine::GameObject> _item;
  engine::Handle<engine::Transform> _content;
  engine::Handle<GMButton> Btn_Close;
  engine::Handle<engine::GameObject> ClothTip;
  engine::Handle<GMButton> ClothTipEnterBtn, ClothTipExitBtn;
  engine::Handle<engine::GameObject> _itemBig;
  engine::Handle<engine::Transform> _contentBig;
  engine::Handle<engine::GameObject> _bgBig;
  // Cards sit in a row this far apart (there is no layout component).
  float cardWidth = 180;

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void OnClose(bool isShutdown, const fw::UserData& userData) override;

  void ClickHandle(ClothItem& item);
  void FreeUnlock();
  void ExitUnlock();
  void OnCloseClick();

  std::vector<std::shared_ptr<ClothItem>>& Items() { return _items; }
  std::vector<std::shared_ptr<ClothItem>>& BigItems() { return _itemsBig; }
  ClothItem* CurrentItem() const { return _curItem; }
  engine::GameObject* Model() const { return _model.Get(); }
  const ClothLocalData& Record() const { return _locakData; }

  // A video answer: counted into `record` for the skin; true when it unlocked the skin. No id
  // is listed twice as owned.
  static bool CountVideo(ClothLocalData& record, const TBCloth& row);
  static void AddOwned(ClothLocalData& record, int skinId);
  // The stored record, each owned skin listed once; a worn skin without a row reads as the
  // default skin.
  static ClothLocalData ReadRecord();
  static void StoreRecord(const ClothLocalData& record);

 private:
  void SetClothData();
  void SetCurItem(ClothItem* item);
  void LoadModel(const std::string& prefab);
  void ReleaseModel();
  void BuyWithCash(ClothItem& item);
  void AskVideo(ClothItem& item);
  ClothItem* SmallCardOf(int skinId) const;

  std::vector<std::shared_ptr<ClothItem>> _items, _itemsBig;
  ClothLocalData _locakData;
  ClothItem* _curItem = nullptr;
  ClothItem* _guideItem = nullptr;
  engine::Handle<engine::GameObject> _model;
  std::string _initPrefabName;
  // Lives while the form is open; a video answer that finds it gone works on the stored record.
  std::shared_ptr<bool> _openToken;
};

}  // namespace game
