#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

/// The panel that covers the gameplay scene as it opens: its bar fills to 80 % in 2 s and to
/// full in 1 s more, then the panel fades for 1 s and takes itself away. While it shows the
/// items are paused (MS_GameManger::LoadingMode). Its first showing keeps the logo; later
/// showings of the same panel hide it and show the medium rectangle at the top.
class LoadingPanelManager : public engine::Component {
    ENGINE_COMPONENT(LoadingPanelManager)
public:
    static constexpr float kToMostTime = 2.0f;
    static constexpr float kMostFill = 0.8f;
    static constexpr float kToFullTime = 1.0f;
    static constexpr float kFadeTime = 1.0f;

    std::vector<engine::Ref<engine::Image>> _fadingImages;
    engine::Ref<engine::Image> fillImageRT;
    engine::Ref<engine::Text> Loading;
    engine::Ref<engine::GameObject> logo;
    bool _dataLoaded = false;
    bool _logoShown = false;

    static void Describe(engine::Describer& d);
    void OnEnable() override;
    void OnDisable() override;

    /// The fill-bar sequence, up to the panel's removal.
    void Initiate();
    void ShowBigbanner();

private:
    void CollectImages(engine::GameObject& object);
    void Fade();
};
