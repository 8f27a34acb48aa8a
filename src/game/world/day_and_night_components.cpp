/*
 * Registers three component types with the engine's registry and gives the two colour modifiers
 * their intensity fields by name.
 */
#include "game/world/day_and_night_components.h"

#include "engine/registry.h"
#include "game/characters/material_color_modifier.h"
#include "game/world/light_area.h"

namespace game {

void RegisterDayAndNightComponents() {
  auto& r = engine::ComponentRegistry::Instance();
  // LightArea is registered last, so finding it means an earlier call got through all three and
  // nothing is left to do.
  if (r.Find("LightArea")) return;
  r.Register<MaterialColorModifier>("MaterialColorModifier")
      .Field("SrcIntensity", &MaterialColorModifier::SrcIntensity)
      .Field("TargetIntensity", &MaterialColorModifier::TargetIntensity);
  r.Register<SkinMeshMaterialColorModifier>("SkinMeshMaterialColorModifier")
      .Field("SrcIntensity", &SkinMeshMaterialColorModifier::SrcIntensity)
      .Field("TargetIntensity", &SkinMeshMaterialColorModifier::TargetIntensity);
  r.Register<LightArea>("LightArea");
}

}  // namespace game
