#pragma once

#include "engine/GameObject.h"
#include "smoking/SS_AshBurning.h"
#include "smoking/SS_InhaleItem.h"

/// A cigar: drawn on like a cigarette, on a meter of its own, without a reload button. It
/// burns at the smoking module's cigar rate (or its own), and once burnt down it can only be
/// replaced by a fresh one from the module's list.
class SS_CigarHandler : public SS_InhaleItem {
    ENGINE_COMPONENT(SS_CigarHandler)
public:
    /// The local y of a whole cigar's body.
    static constexpr float kFullLength = 1.844f;

    static engine::Ref<SS_CigarHandler> Inst;

    engine::Ref<engine::GameObject> cigarDrain;
    float _updateDrainValue = 0;
    float _drainPer = 0;
    float minimumLength = 0;
    engine::Ref<SS_AshBurning> AshHandler;
    /// A burn rate of the cigar's own; 0 takes the module's `cigarDrainPer`.
    int ownDrainPer = 0;

    static void Describe(engine::Describer& d);
    void FixedUpdate() override;

    /// A fresh cigar: whole, its meter empty, burning at its rate.
    void InitializeCigar();
    /// The same as InitializeCigar.
    void Reload() override;
    void CigarDrainValue(float value);
    float BodyY() const;

protected:
    void SetBarColor(engine::Color color) override;
};
