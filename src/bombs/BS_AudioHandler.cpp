/*
 * Shows or hides `cross` by what BS_SoundManager::SetSound answers, on enabling and on each
 * SetCross call; without a cross, SetSound is not asked.
 */
#include "bombs/BS_AudioHandler.h"

#include "bombs/BS_SoundManager.h"
#include "engine/Describer.h"

void BS_AudioHandler::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("cross", &BS_AudioHandler::cross);
    d.Method("SetCross", &BS_AudioHandler::SetCross);
}

void BS_AudioHandler::OnEnable() {
    SetCross();
}

void BS_AudioHandler::SetCross() {
    if (cross) {
        cross->SetActive(BS_SoundManager::SetSound());
    }
}
