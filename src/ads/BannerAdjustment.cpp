/*
 * Publishes the two placement flags on top of what the base component describes.
 */
#include "ads/BannerAdjustment.h"

#include "engine/Describer.h"

void BannerAdjustment::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("isUp", &BannerAdjustment::isUp);
    d.Field("isDown", &BannerAdjustment::isDown);
}
