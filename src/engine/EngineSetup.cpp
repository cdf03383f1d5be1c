#include "engine/EngineSetup.h"

#include "engine/AnimatorSystem.h"
#include "engine/Audio.h"
#include "engine/Physics2D.h"
#include "engine/PresentationComponents.h"
#include "engine/Tweens.h"
#include "engine/UiSystem.h"
#include "engine/World.h"

namespace engine {

void InstallEngine(World& world) {
    // The order is the order of the frame's hooks: physics presses come before UI clicks,
    // tweens advance before the animators play their clips, and both before the mixer hears
    // the frame.
    InstallPhysics(world);
    InstallUi(world);
    InstallTweens(world);
    InstallAnimators(world);
    InstallAudio(world);
    RegisterPhysicsComponents(world.registry());
    RegisterUiComponents(world.registry());
    RegisterPresentationComponents(world.registry());
}

}  // namespace engine
