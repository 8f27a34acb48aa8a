/*
 * Registers the two navigation components by name and ties their field names to members.
 */
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation.h"
#include "engine/registry.h"

namespace engine {

void RegisterNavComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Register<NavSurface>("NavSurface")
      .Field("walkable", &NavSurface::walkable)
      .Field("center", &NavSurface::center)
      .Field("size", &NavSurface::size);
  // These write the plain members, which agent() copies once on creation; later writes don't reach
  // an existing agent.
  r.Register<NavMeshAgent>("NavMeshAgent")
      .Field("speed", &NavMeshAgent::speed)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("acceleration", &NavMeshAgent::acceleration);
}

}  // namespace engine
