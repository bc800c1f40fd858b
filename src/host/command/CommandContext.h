#pragma once

#include "hostapi/Commands.h"
#include "hostapi/EffectSuites.h"

namespace voxtrel {

/// Everything that one host command brought, for its handler. It lives as long as the command, and
/// releases the suites that were used through it.
struct CommandContext {
    CommandContext(hostapi::InData& in, hostapi::OutData& out, hostapi::ParamDef* const* params,
                   void* extra, hostapi::PluginId pluginId)
        : in(in), out(out), params(params), extra(extra), pluginId(pluginId), suites(*in.suites) {}

    hostapi::InData& in;
    hostapi::OutData& out;
    hostapi::ParamDef* const* params;  ///< By host index; null outside the user-interface commands.
    void* extra;
    hostapi::PluginId pluginId;
    hostapi::Error result = hostapi::Error::None;

    hostapi::SuiteCache suites;
    hostapi::PointParamSuite* pointSuite = suites.Find<hostapi::PointParamSuite>();  ///< Or null.
    hostapi::AngleParamSuite* angleSuite = suites.Find<hostapi::AngleParamSuite>();  ///< Or null.

    hostapi::HostCallbacks& Host() const { return *in.host; }

    /// Throws when the host lacks the suite.
    template <typename Kind>
    Kind& Suite() {
        return suites.Get<Kind>();
    }

    template <typename Record>
    Record& Extra() const {
        return *static_cast<Record*>(extra);
    }

    /// The current time as the composition counts it.
    hostapi::Time CompTime();

    /// The layer that the effect is applied to, its composition, and that composition's item.
    hostapi::LayerRef EffectLayer();
    hostapi::CompRef Comp();
    hostapi::ItemRef CompItem();
};

/// Puts the command's current time back when the scope ends.
class TimeRestorer {
public:
    explicit TimeRestorer(CommandContext& context) : in_(context.in), time_(in_.currentTime) {}
    ~TimeRestorer() { in_.currentTime = time_; }
    TimeRestorer(const TimeRestorer&) = delete;
    TimeRestorer& operator=(const TimeRestorer&) = delete;

private:
    hostapi::InData& in_;
    int32_t time_;
};

}  // namespace voxtrel
