/*
 * Binds each render component to a type name and its public settings to field names through member
 * pointers. The strings are separate from the C++ identifiers, so renaming a member leaves the
 * registered name alone, while changing a string changes what content must say. Runtime state such
 * as playheads, live particles and play records is not registered.
 */
#include "engine/registry.h"
#include "engine/render/animation.h"
#include "engine/render/animator.h"
#include "engine/render/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace engine {

void RegisterRenderComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Register<MeshRenderer>("MeshRenderer")
      .Field("mesh", &MeshRenderer::mesh)
      .Field("material", &MeshRenderer::material)
      .Field("overrides", &MeshRenderer::overrides);
  // Pixel size and aspect are not fields, as they follow the engine's screen size.
  r.Register<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize);
  r.Register<Light>("Light")
      .Field("lightType", &Light::lightType)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity);
  // Order matters in states: the first is the one entered by default.
  r.Register<Animator>("Animator").Field("states", &Animator::states).Field("speed", &Animator::speed);
  // The default clip must match a name in clips, or playing it on enable logs an error.
  r.Register<Animation>("Animation")
      .Field("clips", &Animation::clips)
      .Field("clip", &Animation::clip)
      .Field("playAutomatically", &Animation::playAutomatically);
  r.Register<ParticleSystem>("ParticleSystem")
      .Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("emissionRateMultiplier", &ParticleSystem::emissionRateMultiplier);
  // Unlike ParticleSystem, playOnAwake defaults to false here.
  r.Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace engine
