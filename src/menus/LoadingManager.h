#pragma once

#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"
#include "engine/Image.h"

/// The loading screen of both menu scenes: each time it shows it waits kShowsFor, then reveals
/// the main menu's kind buttons or the item selection's panel and moves the banner to the top.
/// The run's first loading screen keeps its logo and asks for no ads; every later one hides the
/// logo and shows the medium rectangle at the top and the banner at the bottom meanwhile.
class LoadingManager : public engine::Component {
    ENGINE_COMPONENT(LoadingManager)
public:
    static constexpr float kShowsFor = 2.9f;

    engine::Ref<engine::Image> Fillbar;
    engine::Ref<engine::GameObject> Logo;
    /// Ends by showing the item selection's panel (true) or the main menu's kind buttons.
    bool InSelectionPanel = false;

    static void Describe(engine::Describer& d);
    void OnEnable() override;

    void PlayLoadingBar();
    void ShowBannerOnDisable();
};
