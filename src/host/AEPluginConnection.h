#pragma once

#include <cstdint>

#include "host/AEPlugin.h"
#include "host/controls/CustomControls.h"
#include "host/params/ParamVisibility.h"

namespace voxtrel {

class SequenceData;

/// Connects the host's commands to the parts of the effect that answer them.
class AEPluginConnection final : public AEPlugin {
private:
    std::unique_ptr<Voxtrel> CreateEffect() override;
    void GlobalSetup(CommandContext& context) override;
    void GlobalSetdown(CommandContext& context) override;
    void About(CommandContext& context) override;

    void ParamsSetup(CommandContext& context) override;
    void UpdateParamsUI(CommandContext& context) override;
    void UserChangedParam(CommandContext& context) override;
    void ArbitraryCallback(CommandContext& context) override;
    void Event(CommandContext& context) override;

    hostapi::Handle SequenceSetup(CommandContext& context) override;
    hostapi::Handle SequenceResetup(CommandContext& context, hostapi::Handle flat) override;
    hostapi::Handle SequenceFlatten(CommandContext& context, hostapi::Handle state) override;
    void SequenceSetdown(CommandContext& context, hostapi::Handle state) override;

    void CompletelyGeneral(CommandContext& context) override;
    void QueryDynamicFlags(CommandContext& context) override;
    void SmartPreRender(CommandContext& context) override;
    void Render(CommandContext& context) override;

    SequenceData GetSequenceData(CommandContext& context) const;
    ParamUiFacts GetParamUiFacts() const;

    /// When global set-up ran, in Unix seconds. Model identifiers mean something only under the
    /// stamp that they were stored with.
    int64_t sessionStamp_ = 0;
    CustomControls controls_;
};

}  // namespace voxtrel
