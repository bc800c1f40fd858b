#pragma once

// The host's side of the suites, served from a session that outlives them.

#include <memory>
#include <string_view>
#include <vector>

#include "hostapi/SuiteBroker.h"
#include "standalone/host/Session.h"

namespace voxtrel::standalone {

std::unique_ptr<hostapi::SuiteBroker> MakeSuiteBroker(Session& session);

/// The base of a suite that needs nothing but the session.
template <typename Interface>
class SessionSuite : public Interface {
public:
    explicit SessionSuite(Session& session) : session_(session) {}

protected:
    double FrameOf(hostapi::Time time) const { return session_.project.comp.FrameOf(time); }

    Session& session_;
};

struct SuiteList {
    struct Entry {
        std::string_view name;
        int oldestVersion;
        int newestVersion;
        std::unique_ptr<hostapi::Suite> suite;
        size_t references = 0;
    };

    template <typename Served, typename... Arguments>
    Served& Add(Arguments&... arguments) {
        return AddSince<Served>(Served::kVersion, arguments...);
    }

    /// For a suite whose older versions are served as well.
    template <typename Served, typename... Arguments>
    Served& AddSince(int oldestVersion, Arguments&... arguments) {
        entries.push_back({Served::kName, oldestVersion, Served::kVersion,
                           std::make_unique<Served>(arguments...)});
        return static_cast<Served&>(*entries.back().suite);
    }

    std::vector<Entry> entries;
};

void AddEffectSuites(Session& session, SuiteList& list);
void AddProjectSuites(Session& session, SuiteList& list);
void AddRenderSuites(Session& session, SuiteList& list);
void AddStreamSuites(Session& session, SuiteList& list);
void AddOutlineSuites(Session& session, SuiteList& list);
void AddDrawingSuites(Session& session, SuiteList& list);

}  // namespace voxtrel::standalone
