/*
 * Calls the registration functions of the engine, the framework, the kit and the game one after
 * another. It has to run before the first content file that names a component is loaded, which is
 * why Application::Boot calls it ahead of the boot scene. Nothing is returned or kept here, so a
 * new module with component types of its own takes part by adding its call to the list.
 */
#include "game/app/register_game.h"

#include "engine/registry.h"
#include "game/activities/fish_play_ui_panel.h"
#include "game/activities/grasshopper_areas.h"
#include "game/activities/investigation_forms.h"
#include "game/activities/meat_shop.h"
#include "game/activities/rich_man_tax_form.h"
#include "game/activities/stage_play.h"
#include "game/activities/stage_play_form.h"
#include "framework/core/register_framework.h"
#include "framework/ui/register_ui.h"
#include "game/activities/pad_plays.h"
#include "game/bridge/ad_manager.h"
#include "game/buildings/register_buildings.h"
#include "game/characters/register_characters.h"
#include "game/frame/procedures.h"
#include "game/frame/register_frame.h"
#include "game/progress/unlock_module.h"
#include "game/ui/joystick_form.h"
#include "game/ui/register_handbook_forms.h"
#include "game/ui/register_hud_forms.h"
#include "game/ui/register_panel_forms.h"
#include "game/ui/register_setting_forms.h"
#include "game/world/day_and_night_components.h"
#include "game/world/register_world.h"
#include "kit/camera/register_camera.h"
#include "kit/register_kit.h"

namespace game {

void RegisterAllComponents() {
  engine::RegisterEngineComponents();
  fw::RegisterFrameworkComponents();
  fw::RegisterUIComponents();
  kit::RegisterKitComponents();
  RegisterFrameComponents();
  RegisterGameProcedures();
  RegisterJoystickForm();
  RegisterRichManTaxForm();
  RegisterInvestigationForms();
  RegisterStagePlay();
  RegisterStagePlayForm();
  RegisterFishForms();
  RegisterMeatShop();
  RegisterGrasshopperComponents();
  RegisterSettingForms();
  RegisterHandbookForms();
  RegisterHudForms();
  RegisterPanelForms();
  RegisterBridgeComponents();
  RegisterCharacterComponents();
  RegisterBuildingComponents();
  RegisterDayAndNightComponents();
  kit::RegisterCameraComponents();
  RegisterWorldComponents();
  RegisterUnlockModuleComponents();
  // This only registers the pad plays. Their links to the rest of the game are made by
  // InstallActivityLinks, which Boot calls later.
  RegisterPadPlays();
}

}  // namespace game
