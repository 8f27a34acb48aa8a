/*
 * Turns the running game into the plain View the bot plans from, and finds the on-screen controls
 * it works. ReadLiveView gives nothing until the scene is complete and the player has a root; then
 * it fills a new View from scratch, one helper per subject. The buildings are read before the
 * tutorial marker, which may need the dirty seat they record. FindLiveTap and FindLiveStick ask
 * the form service directly and need no View.
 */
#include "autoplay/live_view.h"

#include "autoplay/meat_buyer.h"
#include "autoplay/pad_rows.h"
#include "autoplay/wine_brewer.h"
#include "autoplay/street_errands.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "framework/core/framework.h"
#include "framework/data_table/data_table_service.h"
#include "framework/ui/form_service.h"
#include "framework/ui/ui_form.h"
#include "game/activities/stage_play.h"
#include "game/buildings/building_codes.h"
#include "game/buildings/cash_register.h"
#include "game/buildings/dining_table.h"
#include "game/buildings/fishing_farm.h"
#include "game/buildings/food_container.h"
#include "game/buildings/food_point.h"
#include "game/buildings/kitchen.h"
#include "game/buildings/sit_point.h"
#include "game/buildings/station_worker.h"
#include "game/activities/grasshopper.h"
#include "game/activities/grasshopper_defense_area.h"
#include "game/activities/grasshopper_wave_manager.h"
#include "game/activities/investigation_forms.h"
#include "game/activities/rich_man_tax_form.h"
#include "game/characters/player.h"
#include "game/characters/thielf.h"
#include "game/data/activity_readers.h"
#include "game/data/activity_rows.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/progress/illustrated_handbook_manager.h"
#include "game/ui/illustrated_handbook_tip_ui.h"
#include "game/ui/main_form.h"
#include "game/world/camera_manager.h"
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/raycast.h"
#include "game/progress/unlock_module.h"
#include "engine/ui/rect_transform.h"
#include "game/frame/gm_button.h"
#include "game/ui/joystick_form.h"
#include "game/ui/scene_screens.h"
#include "game/world/scene.h"
#include "game/world/trade_area.h"
#include "game/world/trriger_behaiver.h"
#include "game/world/wait_area.h"
#include "kit/joystick/joystick.h"

namespace autoplay {

namespace {

using engine::GameObject;
using engine::Transform;

engine::Vec3 At(const Transform& t) { return t.position(); }

// A ground mark of a station: the child of that name, when there is one.
std::optional<engine::Vec3> Mark(const GameObject& building, const char* child) {
  if (Transform* t = building.transform().Find(child)) return At(*t);
  return std::nullopt;
}

// The first position recorded for a place stands: a later call for the same place changes nothing,
// and neither does an empty position.
void AddSpot(View& v, Place place, std::optional<engine::Vec3> at) {
  if (at && !v.Find(place)) v.spots.push_back({place, *at});
}

// The player can be a station's worker too, so having a worker is not enough to call the station
// staffed.
bool HiredWorker(game::Building& b) {
  game::StationWorker* w = b.GetChargedManager().Worker;
  return w && !w->IsPlayer();
}

// The first building of a kind is the one worked; the others get their own staff.
void ReadPier(View& v, GameObject& go) {
  // The test is on the recorded spot, so a pier that yields no work point leaves the place open
  // and the next pier is read as well.
  if (v.Find(Place::PierWork)) return;
  auto* pier = go.GetComponent<game::FishingFarm>();
  Transform* work = pier ? pier->GetWorkTrans() : nullptr;
  // The component's own transform wins. The named child is the fallback, and it also serves when
  // the building has no such component.
  AddSpot(v, Place::PierWork, work ? std::optional(At(*work)) : Mark(go, "WorkPoint"));
  Transform* basket = pier && pier->ProductPoint ? pier->ProductPoint.Get() : nullptr;
  AddSpot(v, Place::PierBasket, basket ? std::optional(At(*basket)) : Mark(go, "Basket"));
  // Both spots are already recorded by now; without the component only the catch and the staffing
  // keep their defaults.
  if (!pier) return;
  v.pierCatch = static_cast<int>(pier->Products().size());
  if (HiredWorker(*pier)) v.pierStaffed = true;
}

void ReadKitchen(View& v, GameObject& go) {
  if (v.Find(Place::KitchenWok)) return;
  auto* kitchen = go.GetComponent<game::Kitchen>();
  std::optional<engine::Vec3> wok;
  // Three sources in order of preference: the component's work transform, the trigger under the
  // wok, then the general work point. If all are missing, AddSpot records nothing and the next
  // kitchen gets its turn.
  if (kitchen && kitchen->GetWorkTrans()) wok = At(*kitchen->GetWorkTrans());
  if (!wok) wok = Mark(go, "wok/trigger");
  if (!wok) wok = Mark(go, "WorkPoint");
  AddSpot(v, Place::KitchenWok, wok);
  AddSpot(v, Place::KitchenShelf, Mark(go, "FoodArea"));
  if (!kitchen) return;
  if (!kitchen->Orders().empty()) v.kitchenOrders = true;
  if (HiredWorker(*kitchen)) v.kitchenStaffed = true;
  // What the shelves show, not what a carrier could fetch now: an empty basket at the pier does
  // not make a full shelf.
  for (const auto& shelf : kitchen->Containers()) {
    // Locked shelves count neither as lacking nor as stocked. The two flags build up over all
    // unlocked shelves, so one short shelf beside a filled one sets both.
    if (!shelf->Point().IsUnlock) continue;
    if (shelf->GetLackItem().IsLack) v.kitchenLacks = true;
    if (!shelf->IsEmpty()) v.kitchenStocked = true;
  }
  // A dish on the wok counts as stock until it is done: leaving would spoil it.
  if (kitchen->State() != game::CookState::CS_COOK_NONE) v.kitchenStocked = true;
}

void ReadTable(View& v, GameObject& go) {
  auto* table = go.GetComponent<game::DiningTable>();
  // One dirty seat is enough for a View, so once a table has supplied it the remaining tables are
  // skipped.
  if (!table || v.dirtySeat) return;
  if (const game::SitPoint* seat = table->GetDirtySit()) {
    // The seat's trigger area is the better target, and the seat's own transform stands in when
    // there is none. The flag is set only after a position is known, so dirtySeat comes with a
    // spot to walk to.
    Transform* t = seat->TrrigerArea ? seat->TrrigerArea.Get() : seat->SitTransform.Get();
    if (!t) return;
    v.dirtySeat = true;
    AddSpot(v, Place::DirtySeat, At(*t));
  }
}

void ReadRegister(View& v, GameObject& go) {
  if (v.Find(Place::RegisterWork)) return;
  AddSpot(v, Place::RegisterWork, Mark(go, "WorkPoint"));
  AddSpot(v, Place::RegisterPickup, Mark(go, "PickUp"));
  auto* reg = go.GetComponent<game::CashRigster>();
  if (!reg) return;
  // AddSpot would keep the WorkPoint mark recorded above, so the component's position has to be
  // written over that entry directly.
  if (Transform* work = reg->GetWorkTrans()) {
    auto& spots = v.spots;
    for (Spot& s : spots)
      if (s.place == Place::RegisterWork) s.at = At(*work);
  }
  v.registerBills = reg->GetTotalCash();
  if (HiredWorker(*reg)) v.registerStaffed = true;
  // A checkout under way counts as a waiting customer even when the line behind it is empty.
  bool waiting = reg->InCheckout();
  if (auto* line = go.GetComponentInChildren<game::WaitArea>()) waiting = waiting || line->Count() > 0;
  if (waiting) v.customerAtRegister = true;
}

std::optional<DefensePad> ReadDefensePad(game::GrasshopperDefenseArea* pad) {
  if (!pad) return std::nullopt;
  DefensePad d;
  d.at = pad->transform().position();
  d.video = pad->VideoNeeded();
  // A pad that is not live counts as refused as well, which makes GrasshopperTactics remember it
  // and leave it alone.
  d.refused = pad->NotEnoughShown() || !pad->IsLive();
  // The address serves only as an identity: GrasshopperTactics compares it to tell a newly shown
  // pad from the one it gave up on.
  d.identity = pad;
  return d;
}

void ReadGrasshoppers(View& v) {
  game::GrasshopperWaveManager* wave = game::GrasshopperWaveManager::Current();
  // With no manager, or an inert one, the View keeps its default wave data.
  if (!wave || wave->IsInert()) return;
  WaveView& w = v.grasshoppers;
  w.warning = wave->HasWarningInScene;
  w.wave = wave->HasGrasshopperInScene;
  w.insecticide = wave->HaveInsecticide;
  w.sonicPad = ReadDefensePad(wave->SonicWaveArea());
  w.insecticidePad = ReadDefensePad(wave->InsecticideArea());
  for (const auto& h : wave->Grasshoppers()) {
    const game::Grasshopper* g = h.Get();
    // A grasshopper without hit points is left out at once. GrasshopperTactics relies on this:
    // when its prey is missing from the landed list, it takes the strike as done and waits out the
    // swing.
    if (!g || g->Hp <= 0) continue;
    (g->IsFlying ? w.flying : w.landed).push_back(g->transform().position());
  }
  if (Transform* field = wave->Field()) w.field = field->position();
}

void ReadCutKitchen(View& v, GameObject& go) { AddSpot(v, Place::CutKitchen, Mark(go, "FoodArea")); }

// The pads of the special plays a player sees: the fish car's (not a stall's, which opens a form)
// and the play pads that can be used now.
void ReadPlayPads(View& v, Transform& root) {
  // This runs once for each root that ReadLiveView passes in, and the entries add up in the same
  // two lists.
  for (auto* pad : root.gameObject().GetComponentsInChildren<game::TradeArea>())
    if (pad->IsLive() && !pad->ActionOnly()) v.tradePads.push_back(pad->transform().position());
  for (auto* pad : root.gameObject().GetComponentsInChildren<game::TrrigerBehaiver>())
    if (pad->CanPlay()) v.playPads.push_back(pad->transform().position());
}

// The stage's cash pile, while the stage is open and cash lies on it: the middle of the pile.
void ReadStagePile(View& v) {
  GameObject* go = game::GamePlayManager::Instance().TheStage.Get();
  auto* stage = go && go->activeInHierarchy() ? go->GetComponent<game::StagePlay>() : nullptr;
  // No spot is recorded for an empty pile, so the presence of StagePile already means there is
  // cash to fetch.
  if (!stage || stage->TotalNum() <= 0 || !stage->CashRoot) return;
  // Capped before the narrowing to int: a pile of 2,000,000,000 is reported as 1,073,741,824.
  v.stagePile = static_cast<int>(std::min<std::int64_t>(stage->TotalNum(), 1 << 30));
  // The offset is in the cash root's own space, so the point follows the pile wherever the stage
  // is placed or turned.
  AddSpot(v, Place::StagePile, stage->CashRoot->TransformPoint({0.45f, 0, 0.3f}));
}

// Where the tutorial's marker stands for a step: a point of the Steer table, or, while a table
// needs cleaning, over the dirty seat.
std::optional<engine::Vec3> TutorialMarker(const View& v, int step) {
  // This step follows the seat that ReadTable recorded, so it must run after the buildings are
  // read. With no dirty seat there is no marker.
  if (step == 7) {
    if (const Spot* seat = v.Find(Place::DirtySeat)) return seat->at;
    return std::nullopt;
  }
  // The other steps need both a position for the step and the loaded table; if either is missing,
  // the marker stays empty.
  auto position = game::MainTutorialSteerPosition(step);
  auto* tables = fw::Framework::Get<fw::DataTableService>();
  if (!position || !tables) return std::nullopt;
  const auto* steer = tables->GetDataTable<game::TBSteer>();
  if (!steer) return std::nullopt;
  return game::SteerPointAt(*steer, *position);
}

// A button the player could tap now: shown, interactable and on the screen.
void AddButton(View& v, engine::Button* button) {
  if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return;
  auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  rect->Refresh();
  engine::Vec2 c = rect->ScreenRect().center();
  const engine::Engine& e = engine::Engine::Current();
  if (c.x < 0 || c.y < 0 || c.x > static_cast<float>(e.screenWidth) || c.y > static_cast<float>(e.screenHeight)) return;
  // Only what a finger would reach: the button itself is the topmost thing under its centre.
  auto hits = engine::RaycastUi(c);
  if (hits.empty()) return;
  // The topmost graphic may be a label or icon inside the button, so the walk climbs its parents
  // until it meets the button. If it runs out of parents first, something else covers the centre
  // and nothing is added.
  for (Transform* t = &hits.front().graphic->gameObject().transform(); t; t = t->parent())
    if (&t->gameObject() == &button->gameObject()) {
      v.buttons.push_back(c);
      return;
    }
}

template <class Form>
Form* OpenForm(const char* name) {
  // Gives null when the UI service is not there, the form is not open or its logic is not of the
  // asked type, so callers need just one test.
  fw::FormService* ui = game::GameEntry::UI();
  fw::UIForm* form = ui ? ui->GetUIForm(game::AssetUtility::GetUIFormAsset(name)) : nullptr;
  return form ? form->LogicAs<Form>() : nullptr;
}

// The buttons a player taps here: a handbook card's close, the investigation's hire and collect,
// the detective's button and the tax bubbles.
void ReadButtons(View& v) {
  // A handbook card that pops up over the street is closed first.
  if (auto* card = OpenForm<game::IllustratedHandbookTipUI>(game::IllustratedHandbookManager::kCardForm))
    AddButton(v, card->CloseBtn.Get());
  if (auto* hire = OpenForm<game::HireReconnoiterUI>(game::HireReconnoiterUI::kFormName)) AddButton(v, hire->BtnHire.Get());
  if (auto* result = OpenForm<game::ReconnoiterResultUI>(game::ReconnoiterResultUI::kFormName))
    AddButton(v, result->GMButtonGot.Get());
  // AddButton has already dropped dialog buttons that are hidden, disabled or covered, so an open
  // dialog stops the search only when it offers something to tap.
  if (!v.buttons.empty()) return;  // a dialog covers the rest
  if (auto* main = OpenForm<game::MainForm>(game::MainForm::kFormName)) AddButton(v, main->Detective.Get());
  if (auto* taxes = OpenForm<game::RichManTaxForm>(game::RichManTaxForm::kFormName)) {
    // Each bubble passes AddButton's checks on its own, so several can be listed in one frame. A
    // child without the button component gives null, which AddButton ignores.
    for (const auto& tax : taxes->Taxes()) {
      engine::GameObject* bubble = tax->Bubble();
      engine::Transform* button = bubble ? bubble->transform().Find("qipao") : nullptr;
      if (button) AddButton(v, button->gameObject().GetComponent<game::GMButton>());
    }
  }
}

void ReadThief(View& v, game::Scene& scene, game::Player& player) {
  game::Thielf* thief = scene.GetThielf();
  // All of these must hold: the player has the net, and the thief has taken money and is not yet
  // caught. Otherwise fleeingThief stays unset in this new View, which ends a chase from the frame
  // before.
  if (thief && thief->GetRoot() && player.Net() && thief->IsGotMoney && !thief->IsBeCatched)
    v.fleeingThief = thief->GetRoot()->position();
  // Any one of these is enough: the camera following by itself, a catch in progress or the
  // investigation's animation.
  v.chefHeld = game::CameraManager::Instance().AutoFollow() || player.IsCatching() ||
               game::GamePlayManager::Instance().InvestState == game::InvestagationState::IS_ANIM_PLAY;
  // Bills are the children of one root object, and those switched off are passed over.
  if (engine::GameObject* bills = scene.GroundCash())
    for (int i = 0; i < bills->transform().childCount(); ++i)
      if (Transform* b = bills->transform().GetChild(i); b && b->gameObject().activeInHierarchy())
        v.groundBills.push_back(At(*b));
}

}  // namespace

std::optional<View> ReadLiveView(const game::Game& game) {
  // The cast gives null for any other kind of scene, so callers get no View there and must be
  // ready for that.
  auto* scene = dynamic_cast<game::Scene*>(game.GetScene());
  if (!scene || !scene->IsCompelted()) return std::nullopt;
  game::Player* player = scene->GetPlayer();
  if (!player || !player->GetRoot()) return std::nullopt;

  View v;
  v.player = player->GetRoot()->position();
  v.carried = static_cast<int>(player->GetAllItems().size());
  // One such item among those carried sets the flag; the number does not matter.
  for (const auto& item : player->GetAllItems())
    if (item && (item->ItemId == game::kBigFishItem || item->ItemId == game::kWineBoxItem)) v.carriesBigGoods = true;
  game::Global& profile = game::Global::Instance();
  v.cash = profile.Cash();
  v.tutorialStep = profile.GuideStape();
  v.sceneId = scene->SceneId;
  v.chefAtWork = player->ChargedManager != nullptr || player->IsCapturing();

  // The order of this collection decides which building of a kind is the first, and so the one the
  // bot works at.
  for (const auto& [id, building] : scene->GetAllBuilding()) {
    GameObject* go = scene->GetBuildingObject(id);
    if (!go || !go->activeInHierarchy()) continue;  // not built yet
    switch (building->GetBuildingType()) {
      case game::FISH_TYPE: ReadPier(v, *go); break;
      case game::KITCHEN_TYPE: ReadKitchen(v, *go); break;
      case game::DESK_TYPE: ReadTable(v, *go); break;
      case game::CASH_TYPE: ReadRegister(v, *go); break;
      case game::BIG_SHIP_TYPE: ReadCutKitchen(v, *go); break;
      default: break;
    }
  }

  if (Transform* root = scene->Root()) {
    for (auto* pad : root->gameObject().GetComponentsInChildren<game::UnLockModule>()) {
      if (!pad->isInit) continue;
      // The amount is what is still owed: needMoney 500 with currentMoney 200 gives 300.
      v.pads.push_back(
          {pad->ID, pad->transform().position(), pad->needMoney - pad->currentMoney, PadOpensScene(pad->ID)});
    }
  }
  ReadGrasshoppers(v);
  // The fish car stands under the world, the plays under the scene root.
  for (Transform* top : {scene->Root(), scene->GetWorld()})
    if (top) ReadPlayPads(v, *top);
  ReadStagePile(v);
  if (engine::GameObject* gate = scene->SceneSwitch.Get(); gate && gate->activeInHierarchy())
    v.gate = gate->transform().position();
  // Must stay below the building loop, because step 7 looks up the dirty seat. Once the guide is
  // finished the marker stays empty.
  if (v.tutorialStep < game::kFinishedGuideStape) v.marker = TutorialMarker(v, v.tutorialStep);
  ReadThief(v, *scene, *player);
  ReadMeatStalls(v, *scene);
  ReadWine(v, *scene);
  ReadErrands(v, *scene);
  ReadButtons(v);
  return v;
}

namespace {
// The centre of a button that takes a tap now, in screen pixels.
std::optional<engine::Vec2> TapPoint(game::GMButton* button) {
  // These are AddButton's first checks without the screen bounds and the raycast, so a covered
  // button still gives a point.
  if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return std::nullopt;
  auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  return rect->ScreenRect().center();
}

// Takes the name from the form type itself. The version above is given a name because the handbook
// card's comes from its manager class.
template <class Form>
Form* OpenForm(fw::FormService& ui) {
  fw::UIForm* form = ui.GetUIForm(game::AssetUtility::GetUIFormAsset(Form::kFormName));
  return form ? form->LogicAs<Form>() : nullptr;
}
}  // namespace

// Returns at most one point per call, in a fixed order of preference. A form that is open but
// whose button takes no tap yet does not block the search: the next form is tried.
std::optional<engine::Vec2> FindLiveTap() {
  fw::FormService* ui = game::GameEntry::UI();
  if (!ui) return std::nullopt;
  // The new street's reward, then the street change's skip.
  if (auto* reward = OpenForm<game::NewSceneForm>(*ui))
    if (auto at = TapPoint(reward->btn_reward.Get())) return at;
  if (auto* change = OpenForm<game::SceneSwitchForm>(*ui))
    if (auto at = TapPoint(change->Skip.Get())) return at;
  // The earnings pop-up of a sleep or a buff: collected by tapping it shut.
  if (auto* earnings = OpenForm<game::GainRevenueUI>(*ui))
    if (auto at = TapPoint(earnings->CloseBtn.Get())) return at;
  return std::nullopt;
}

// Null when the UI service, the stick's form or its logic is not there. Bot::Frame takes the stick
// by reference, so the caller has to test the pointer first.
kit::Joystick* FindLiveStick() {
  fw::FormService* ui = game::GameEntry::UI();
  if (!ui) return nullptr;
  fw::UIForm* form = ui->GetUIForm(game::AssetUtility::GetUIFormAsset(game::JoystickForm::kFormName));
  if (!form) return nullptr;
  auto* logic = form->LogicAs<game::JoystickForm>();
  return logic ? logic->GetJoystick() : nullptr;
}

}  // namespace autoplay
