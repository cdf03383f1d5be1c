#pragma once

namespace engine {

class World;

/// Everything a game world needs from the engine: the systems that take part in the frame
/// (physics and pointer dispatch, UI, tweens, audio) and the engine's component types.
void InstallEngine(World& world);

}  // namespace engine
