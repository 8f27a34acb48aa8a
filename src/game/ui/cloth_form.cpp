/*
 * Runs the wardrobe on a working copy of the skin record, _locakData, which OnOpen reads and the
 * purchase, video, gift and close paths write back. SetData turns that record into a state for
 * each card, and ClickHandle uses the state to select, buy, ask for a video or offer the gift.
 * _curItem is the selected card and decides the preview model; the skin the player wears is set
 * from it when the form closes. During the wardrobe tutorial the cards other than the default skin
 * are gifts, and the form closes through FreeUnlock. Preview models are borrowed from SimplePool,
 * so every LoadModel has to be matched by a ReleaseModel.
 */
#include "game/ui/cloth_form.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/physics/character_controller.h"
#include "engine/render/animator.h"
#include "game/bridge/ad_type.h"
#include "game/bridge/ad_manager.h"
#include "game/characters/character_tables.h"
#include "game/characters/character_world.h"
#include "game/characters/player.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/language_tool.h"
#include "game/frame/layer_tools.h"
#include "game/frame/load_image_tool.h"
#include "game/frame/simple_pool.h"
#include "game/frame/sound_volume_module.h"
#include "game/frame/timer_manager.h"
#include "game/frame/ui_extension.h"
#include "game/frame/ui_func.h"
#include "game/frame/vibrate_manager.h"
#include "game/progress/global.h"
#include "game/progress/guide_manager.h"
#include "game/ui/main_form_links.h"

namespace game {

namespace {

// These skins get the large cards and the "Big" pictures in the tutorial. They do not limit the
// gift: small cards of other skins can be in the Gift state too.
constexpr int kGiftSkins[] = {10002, 10003};

// Null when the hook is not set or finds no player, so callers must test the result.
Player* WardrobePlayer() {
  auto& find = CharacterWorld::Current().currentPlayer;
  return find ? find() : nullptr;
}

void Show(const engine::Handle<engine::GameObject>& o, bool shown) {
  if (engine::GameObject* g = o.Get()) g->SetActive(shown);
}

engine::GameObject* ChildObject(engine::Transform& parent, const char* path) {
  engine::Transform* t = parent.Find(path);
  return t ? &t->gameObject() : nullptr;
}

void SendBuySkin(int skinId, int way) {
  if (AdManager* ads = AdManager::Instance())
    ads->SendBuySkinEvent(Global::Instance().Cash(), Global::Instance().CurrentSceneId(), skinId, way);
}

// Changes only the "Model/Mesh" child; a model without that child keeps its layers.
void SetMeshLayer(engine::GameObject& model, int layer) {
  if (engine::GameObject* mesh = ChildObject(model.transform(), "Model/Mesh")) mesh->SetLayer(layer);
}

}  // namespace

// --- Cards ---

void ClothItem::Init(std::function<void(ClothItem&)> click, bool big) {
  // Needs row and Go to be filled in first, because the price and the picture come from row.
  engine::GameObject* go = Go.Get();
  if (!go) return;
  go->SetActive(true);
  Btn = go->GetComponent<GMButton>();
  if (GMButton* btn = Btn.Get()) {
    // Clearing first keeps one click from being answered twice if Init runs again on the same
    // button.
    btn->onClick.RemoveAllListeners();
    btn->onClick.AddListener([this, click] { click(*this); });
  }
  engine::Transform& t = go->transform();
  Icon = UIExtension::GetComponent<engine::Image>(t, "icon");
  Select = ChildObject(t, "select");
  MoneyRoot = ChildObject(t, "money");
  VideoRoot = ChildObject(t, "video");
  GuideUnlockRoot = ChildObject(t, "Guide");
  MoneyCountText = UIExtension::GetComponent<engine::Text>(t, "money/text");
  VideoCountText = UIExtension::GetComponent<engine::Text>(t, "video/text");
  // Written for video skins as well; SetStatus hides the money part unless the card is for sale
  // for cash.
  if (MoneyCountText) MoneyCountText->text = UIFunc::ShiftNumK(row.Amount);
  // Needs both a large card and a listed skin: row 10002 with icon "a" loads "UICloth/aBig" on its
  // large card and "UICloth/a" on its small one.
  const bool bigPicture = big && std::find(std::begin(kGiftSkins), std::end(kGiftSkins), row.Id) != std::end(kGiftSkins);
  LoadImageTool::LoadImage(Icon.Get(), "UICloth/" + row.Icon + (bigPicture ? "Big" : ""), true);
}

void ClothItem::SetData(const ClothLocalData& record, bool skinGuide) {
  // Checked before ownership, so in the tutorial even a skin the player already owns is shown as a
  // gift.
  if (skinGuide && row.Id != ClothLocalData::kDefaultSkinId) {
    SetStatus(Gift);
    return;
  }
  const bool owned = std::find(record.UnlockId.begin(), record.UnlockId.end(), row.Id) != record.UnlockId.end();
  if (owned) {
    SetStatus(Owned);
  } else if (row.Type == "1") {
    // A cash skin with price 0 counts as owned without being listed in UnlockId.
    SetStatus(row.Amount == 0 ? Owned : ForCash);
  } else {
    // Every type other than "1" is paid for with videos. A skin without an entry in AdDic shows 0
    // watched, for example "0/3" for an Amount of 3.
    SetStatus(ForVideos);
    auto watched = record.AdDic.find(row.Id);
    if (VideoCountText)
      VideoCountText->text = std::to_string(watched == record.AdDic.end() ? 0 : watched->second) + "/" +
                             std::to_string(row.Amount);
  }
}

// An owned card shows none of the three parts, as each one belongs to a single other state.
void ClothItem::SetStatus(int state) {
  State = state;
  Show(MoneyRoot, state == ForCash);
  Show(VideoRoot, state == ForVideos);
  Show(GuideUnlockRoot, state == Gift);
}

void ClothItem::SetSelected(bool selected) { Show(Select, selected); }

// --- The record ---

bool ClothForm::CountVideo(ClothLocalData& record, const TBCloth& row) {
  // A missing entry starts at 0. With an Amount of 3 the first two videos return false and the
  // third adds the skin; the counter is not reset afterwards.
  const int watched = ++record.AdDic[row.Id];
  if (watched < row.Amount) return false;
  AddOwned(record, row.Id);
  return true;
}

void ClothForm::AddOwned(ClothLocalData& record, int skinId) {
  if (std::find(record.UnlockId.begin(), record.UnlockId.end(), skinId) == record.UnlockId.end())
    record.UnlockId.push_back(skinId);
}

ClothLocalData ClothForm::ReadRecord() {
  ClothLocalData record;
  if (std::optional<engine::json::Json> stored = Global::Instance().GetSerilizeSkin())
    if (std::optional<ClothLocalData> read = ClothLocalData::FromJson(*stored)) {
      record = *read;
      // Adding the ids back one by one drops repeats and keeps the first of each, so 5, 7, 5
      // becomes 5, 7.
      record.UnlockId.clear();
      for (int id : read->UnlockId) AddOwned(record, id);
    }
  // The rest of the form looks the worn skin up among the cards, which are built from the same
  // table, so an id without a row would leave nothing selected.
  if (!CharacterData().Cloth(record.CurrentSkinId)) {
    LOG_ERROR("wardrobe: the worn skin {} has no Cloth row; skin {} is selected", record.CurrentSkinId,
              ClothLocalData::kDefaultSkinId);
    record.CurrentSkinId = ClothLocalData::kDefaultSkinId;
  }
  return record;
}

void ClothForm::StoreRecord(const ClothLocalData& record) { Global::Instance().SetSerilizeSkin(record.ToJson()); }

// --- The form ---

void ClothForm::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  // Buttons that are not set are skipped, and old listeners go first so that each button has one
  // action.
  auto wire = [](engine::Handle<GMButton>& button, std::function<void()> action) {
    if (GMButton* b = button.Get()) {
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener(std::move(action));
    }
  };
  wire(Btn_Close, [this] { OnCloseClick(); });
  wire(ClothTipEnterBtn, [this] { FreeUnlock(); });
  wire(ClothTipExitBtn, [this] { ExitUnlock(); });
  auto click = [this](ClothItem& item) { ClickHandle(item); };
  // The card's index is the list size before it is added: with a cardWidth of 180 the first card
  // sits at 0 and the third at 360.
  auto make = [&](std::vector<std::shared_ptr<ClothItem>>& list, const TBCloth& row, engine::GameObject& tmpl,
                  engine::Transform* parent, bool big) {
    auto item = std::make_shared<ClothItem>();
    item->row = row;
    item->Go = engine::Instantiate(tmpl, parent);
    if (auto* rect = item->Go->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({static_cast<float>(list.size()) * cardWidth, 0});
    item->Init(click, big);
    list.push_back(std::move(item));
  };
  const CharacterTables& tables = CharacterData();
  if (tables.cloth && _item)
    for (const TBCloth& row : tables.cloth->GetAllRows()) make(_items, row, *_item, _content.Get(), false);
  // The large cards are built only if the tutorial is on at this point; otherwise _itemsBig stays
  // empty.
  if (Global::Instance().SkinGuide() && _itemBig)
    for (int id : kGiftSkins)
      if (const TBCloth* row = tables.Cloth(id)) make(_itemsBig, *row, *_itemBig, _contentBig.Get(), true);
}

void ClothForm::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  _openToken = std::make_shared<bool>(true);
  Show(_item, false);
  Show(ClothTip, false);
  _curItem = nullptr;
  _model.Reset();
  const bool guide = Global::Instance().SkinGuide();
  // The tutorial hides the close button, and FreeUnlock shows it again after the gift is taken.
  if (Btn_Close) Btn_Close->gameObject().SetActive(!guide);
  Show(_bgBig, guide);
  _locakData = ReadRecord();
  SetClothData();
  // Must follow SetClothData, which sets _curItem. OnClose compares against this name to tell
  // whether the outfit changed.
  _initPrefabName = _curItem ? _curItem->row.Prefab : "";
  // Stays set until OnClose clears it.
  if (Player* player = WardrobePlayer()) player->InTrade = true;
}

void ClothForm::SetClothData() {
  const bool guide = Global::Instance().SkinGuide();
  ClothItem* selected = nullptr;
  for (auto& item : _items) {
    item->SetData(_locakData, guide);
    item->SetSelected(false);
    // Only small cards are matched with the worn skin; large cards never start out selected.
    if (item->row.Id == _locakData.CurrentSkinId) selected = item.get();
  }
  for (auto& item : _itemsBig) {
    item->SetData(_locakData, guide);
    item->SetSelected(false);
  }
  // The loops have already cleared the selection marks, so SetCurItem has no earlier card to
  // unmark.
  _curItem = nullptr;
  SetCurItem(selected);
}

ClothItem* ClothForm::SmallCardOf(int skinId) const {
  for (const auto& item : _items)
    if (item->row.Id == skinId) return item.get();
  return nullptr;
}

void ClothForm::SetCurItem(ClothItem* item) {
  if (_curItem) _curItem->SetSelected(false);
  _curItem = item;
  // Clearing the selection leaves the preview model in place; only a new card replaces it.
  if (!item) return;
  item->SetSelected(true);
  LoadModel(item->row.Prefab);
}

void ClothForm::ReleaseModel() {
  engine::GameObject* model = _model.Get();
  // The handle is dropped first, so the form no longer refers to a model it has given back.
  _model.Reset();
  if (!model) return;
  // Undoes the layer and controller changes of LoadModel before the model returns to the pool.
  SetMeshLayer(*model, LayerTools::Player());
  if (auto* controller = model->GetComponent<engine::CharacterController>()) controller->SetEnabled(true);
  // The model's name is taken as the name of its pool; a model without such a pool is destroyed.
  if (SPool* pool = SimplePool::Instance().GetPool(model->name())) pool->Recycle(model);
  else engine::Destroy(model);
}

void ClothForm::LoadModel(const std::string& prefab) {
  // The old model goes back even when the new one can't be found, so a missing pool leaves the
  // preview empty.
  ReleaseModel();
  SPool* pool = SimplePool::Instance().GetPool(prefab);
  engine::GameObject* model = pool ? pool->Spawn(true) : nullptr;
  if (!model) {
    LOG_ERROR("wardrobe: no model pool \"{}\" for the preview", prefab);
    return;
  }
  _model = model;
  model->transform().SetParent(_modelRoot.Get(), false);
  model->transform().SetLocalPosition({0, 0, 0});
  model->transform().SetLocalRotation(engine::Quat::Euler({0, 180, 0}));
  model->transform().SetLocalScale({300, 300, 300});
  if (engine::Transform* body = model->transform().Find("Model")) body->SetLocalRotation(engine::Quat::Identity());
  // Off while the model is only a preview; ReleaseModel turns it on again.
  if (auto* controller = model->GetComponent<engine::CharacterController>()) controller->SetEnabled(false);
  if (auto* animator = model->GetComponentInChildren<engine::Animator>(true)) animator->Play("Idle");
  SetMeshLayer(*model, LayerTools::UI());
}

void ClothForm::ClickHandle(ClothItem& item) {
  // A click on the selected card does nothing, which also avoids reloading its model.
  if (&item == _curItem) return;
  if (Player* player = WardrobePlayer()) {
    // Both refusals come before the state is looked at, so a busy player can neither buy nor
    // change the selection.
    if (player->IsCapturing()) return UIFunc::ShowTip(LanguageTool::GetLang(kTipCapturing));
    if (player->ChargedManager) return UIFunc::ShowTip(LanguageTool::GetLang(kTipBusy));
  }
  if (Global::Instance().SkinGuide()) GuideManager::Instance().SendGuideStepEvent(GuideStep::GS_CLICK_CHOOSESKIN);
  switch (item.State) {
    case ClothItem::Owned:
      SetCurItem(&item);
      break;
    case ClothItem::Gift:
      // The gift is only remembered here. FreeUnlock grants it and ExitUnlock forgets it, and the
      // selection stays as it was until then.
      _guideItem = &item;
      Show(ClothTip, true);
      break;
    case ClothItem::ForCash:
      BuyWithCash(item);
      break;
    default:
      AskVideo(item);
      break;
  }
}

void ClothForm::BuyWithCash(ClothItem& item) {
  Global& profile = Global::Instance();
  // Cash equal to the price is enough. A refusal only vibrates and changes neither the record nor
  // the selection.
  if (profile.Cash() < item.row.Amount) {
    VibrateManager::Instance().SimpleVibrate();
    return;
  }
  SetCurItem(&item);
  {
    // The price and the skin land together or not at all.
    StoreBatch batch = profile.Batch();
    profile.AddCash(-item.row.Amount, CostType::CT_CLOTH);
    AddOwned(_locakData, item.row.Id);
    // The stored CurrentSkinId is still the skin worn before; OnClose writes the newly selected
    // one.
    StoreRecord(_locakData);
  }
  // Turns the card from ForCash to Owned, so the next click on it selects instead of charging
  // again.
  item.SetData(_locakData, profile.SkinGuide());
  SendBuySkin(item.row.Id, kBuyWayCash);
}

void ClothForm::AskVideo(ClothItem& item) {
  // A weak pointer does not keep the token alive, so it expires when OnClose resets it. The
  // callback uses this and card only while the token lives.
  std::weak_ptr<bool> open = _openToken;
  // Shared rather than captured by value, so that copies of the callback see the same flag.
  auto answered = std::make_shared<bool>(false);
  // A copy, so that the callback can count the video without touching the card.
  const TBCloth row = item.row;
  ClothItem* card = &item;
  RequestRewardedVideo(std::to_string(Global::Instance().CurrentSceneId()), ADType::UnlockSkin,
                       [this, open, answered, row, card](const std::string& result) {
    if (result == "AdFail") return UIFunc::ShowTip(LanguageTool::GetLang(kTipVideoFailed));
    // Results other than "AdFail" and "AdSuccess" end here without a tip or a count.
    if (result != "AdSuccess") return;
    if (*answered) {
      LOG_ERROR("wardrobe: a second success for one video of skin {} is not counted", row.Id);
      return;
    }
    *answered = true;
    if (open.expired()) {
      // The wardrobe closed meanwhile: the video still counts, on the stored record.
      ClothLocalData stored = ReadRecord();
      CountVideo(stored, row);
      StoreRecord(stored);
    } else {
      // The skin is selected only by the video that completes its count; earlier ones just update
      // the number on the card.
      if (CountVideo(_locakData, row)) SetCurItem(card);
      card->SetData(_locakData, Global::Instance().SkinGuide());
      StoreRecord(_locakData);
    }
    SendBuySkin(row.Id, kBuyWayVideo);
  });
}

void ClothForm::FreeUnlock() {
  Global& profile = Global::Instance();
  ClothItem* gift = _guideItem;
  {
    // The end of the wardrobe tutorial and the given skin land together.
    StoreBatch batch = profile.Batch();
    // Sent before the flag is cleared, since the flag is the condition for sending it.
    if (profile.SkinGuide()) GuideManager::Instance().SendGuideStepEvent(GuideStep::GS_CLICK_CHOOSESKINENTER);
    profile.SetSkinGuide(false);
    // Without a chosen gift the tutorial still ends and the record is stored as it was.
    if (gift) {
      SetCurItem(gift);
      gift->SetData(_locakData, false);
      AddOwned(_locakData, gift->row.Id);
      _locakData.CurrentSkinId = gift->row.Id;
    }
    StoreRecord(_locakData);
  }
  // Rereading the record moves the selection to the small card of the worn skin, even if the gift
  // was chosen on a large card.
  _locakData = ReadRecord();
  SetClothData();
  Show(ClothTip, false);
  EventExtension::Fire(GameEntry::Event(), CustomEventType::FreeUnlockSkin, this);
  if (gift) SendBuySkin(gift->row.Id, kBuyWayGift);
  if (Btn_Close) Btn_Close->gameObject().SetActive(true);
  _guideItem = nullptr;
  OnCloseClick();
}

// The tutorial flag stays set, so the cards remain gifts and the player can choose again.
void ClothForm::ExitUnlock() {
  Show(ClothTip, false);
  // Assigned directly because choosing a gift did not touch the preview, so no model has to be
  // loaded.
  _curItem = SmallCardOf(_locakData.CurrentSkinId);
  if (Global::Instance().SkinGuide()) GuideManager::Instance().SendGuideStepEvent(GuideStep::GS_CLICK_CHOOSESKINEXIT);
  _guideItem = nullptr;
}

void ClothForm::OnCloseClick() {
  engine::Handle<engine::GameObject> model = _model;
  TimerManager::Instance().AddTimer(0, 1, kHideModelDelay, [model] {
    if (engine::GameObject* m = model.Get()) m->SetActive(false);
  });
  Close();
}

void ClothForm::OnClose(bool isShutdown, const fw::UserData& userData) {
  // This is where a selected or bought skin becomes the worn one. With no selection the record
  // keeps its earlier skin.
  if (_curItem) _locakData.CurrentSkinId = _curItem->row.Id;
  StoreRecord(_locakData);
  if (engine::GameObject* model = _model.Get()) model->SetActive(false);
  ReleaseModel();
  Player* player = WardrobePlayer();
  if (_curItem && player) {
    player->SwitchModel(_curItem->row.Prefab);
    // The sound depends on the outfit at opening: going from A to B and back to A stays silent.
    if (_curItem->row.Prefab != _initPrefabName) SoundVolumeModule::Instance().PlaySound(kChangeSound, "Scene", false, 0);
  }
  _curItem = nullptr;
  _guideItem = nullptr;
  if (player) player->InTrade = false;
  // From here on, pending video answers find the token expired.
  _openToken.reset();
  UGuiForm::OnClose(isShutdown, userData);
}

}  // namespace game
