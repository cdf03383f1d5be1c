#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"

enum class PanelType { Settings = 0, BGSelection = 1, reloadGun = 2 };

/// One pop-up panel: a veil fades in behind it, its body grows past its size and settles, its
/// listed parts pop in one after another, an optional late part pops last. Opening pauses
/// play; closing resumes it.
class PanelManager : public engine::Component {
    ENGINE_COMPONENT(PanelManager)
public:
    bool isActive = false;
    PanelType panelCategory = PanelType::Settings;
    float openTime = 0.5f;
    float closeTime = 0.5f;
    float bgFade = 0.3f;
    float popScaleFact = 1.2f;
    float sequentialPopupTime = 0.15f;
    float sequentialPopupDelay = 0.1f;
    float latePopTime = 2.0f;
    float openDelay = 0;
    engine::Ref<engine::Image> blackFadedBg;
    engine::Ref<engine::RectTransform> mainPanelParent;
    engine::Ref<engine::RectTransform> latePopObjRT;
    engine::Ref<engine::RectTransform> _panelRT;
    std::vector<engine::Ref<engine::RectTransform>> sequentialPopupRTs;
    bool ReloadPanel = false;

    static void Describe(engine::Describer& d);
    void Awake() override;

    void OpenPanel();
    void ClosePanel();

private:
    engine::Transform& PanelRoot() const;
    /// Whatever holds the panel is on screen.
    bool ParentOnScreen() const;

    bool _haveLatePopObject = false;
};
