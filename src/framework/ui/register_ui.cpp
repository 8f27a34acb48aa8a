/*
 * Fills the shared component registry with the two plain UI components, each keyed by its own
 * class name.
 */
#include "framework/ui/register_ui.h"

#include "engine/registry.h"
#include "framework/ui/ui_form_logic.h"
#include "framework/ui/ui_group_helper.h"

namespace fw {

void RegisterUIComponents() {
  auto& registry = engine::ComponentRegistry::Instance();
  registry.Register<UIFormLogic>("UIFormLogic");
  registry.Register<UIGroupHelper>("UIGroupHelper");
}

}  // namespace fw
