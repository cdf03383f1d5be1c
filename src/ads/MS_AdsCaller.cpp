/*
 * Logs a delayed note about the ad's place.
 */
#include "ads/MS_AdsCaller.h"

#include "engine/Describer.h"
#include "engine/World.h"

void MS_AdsCaller::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("isUp", &MS_AdsCaller::isUp);
    d.Field("isDown", &MS_AdsCaller::isDown);
    d.Method("AddDelay", &MS_AdsCaller::AddDelay);
}

void MS_AdsCaller::OnEnable() {
    // The string is the name Describe publishes for the method, so both must change together.
    Invoke("AddDelay", kDelaySeconds);
}

void MS_AdsCaller::AddDelay() {
    // The flags are independent: both set gives two lines.
    if (isUp) {
        world().log().Info(".....Ad will show on top");
    }
    if (isDown) {
        world().log().Info(".....Ad will show on bottom");
    }
}
