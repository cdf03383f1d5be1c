/*
 * Registers the four presentation component types with the caller's registry, one Add call per
 * type; it keeps no state of its own.
 */
#include "engine/PresentationComponents.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/ComponentRegistry.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"

namespace engine {

void RegisterPresentationComponents(ComponentRegistry& registry) {
    registry.Add<AudioSource>();
    registry.Add<ParticleSystem>();
    registry.Add<Animator>();
    registry.Add<SpriteRenderer>();
}

}  // namespace engine
