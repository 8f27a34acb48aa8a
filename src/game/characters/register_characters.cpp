#include "game/characters/register_characters.h"

#include "engine/registry.h"
#include "game/characters/character_tables.h"
#include "game/characters/follow_target.h"
#include "game/characters/link_role.h"
#include "game/characters/mover.h"
#include "game/characters/particle_emmit_effect.h"
#include "game/characters/timed_effect.h"

namespace game {

void RegisterCharacterComponents() {
  auto& r = engine::ComponentRegistry::Instance();
  if (r.Find("LinkRole")) return;
  r.Register<LinkRole>("LinkRole");
  r.Register<Mover>("Mover");
  r.Register<SimpleEffect>("SimpleEffect");
  r.Register<AutoFollowEffect>("AutoFollowEffect").Field("resident", &AutoFollowEffect::resident);
  r.Register<FollowTarget>("FollowTarget").Field("Duration", &FollowTarget::Duration);
  r.Register<EmotionEntity>("EmotionEntity");
  r.Register<ParticleEmmitEffect>("ParticleEmmitEffect")
      .Field("speedAddDelta", &ParticleEmmitEffect::speedAddDelta)
      .Field("Delay", &ParticleEmmitEffect::Delay);
}

void InstallCharacterServices(const fw::DataTableService& tables) {
  RegisterCharacterComponents();
  SetCharacterTableSource(&tables);
}

}  // namespace game
