#pragma once

#include "core/GameplayLink.h"

/// Installs the gameplay screen's link: the controller and the screen answer the items' calls.
/// Idempotent; the registry and the screen's components call it.
void InstallScreenLink();
