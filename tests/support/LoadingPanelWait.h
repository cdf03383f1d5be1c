#pragma once

#include <gtest/gtest.h>

#include "engine/World.h"
#include "gameplay/MS_GameManger.h"

/// Runs frames while the gameplay scene's loading panel covers the screen and holds the items
/// (MS_GameManger::LoadingMode), as a player waits it out; it takes 4 s.
inline void WaitOutTheLoadingPanel(engine::World& world, double frame = 1.0 / 60) {
    for (int i = 0; i < 600 && MS_GameManger::LoadingMode; ++i) {
        world.Step(frame);
    }
    EXPECT_FALSE(MS_GameManger::LoadingMode) << "the loading panel never went";
}
