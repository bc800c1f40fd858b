/*
 * Builds the suites once for a session and hands them out by name and version. Each acquisition is
 * counted and must be matched by a release; what is still held when the ledger settles is reported
 * as leaked.
 */
#include "standalone/host/suites/Suites.h"

#include <algorithm>
#include <utility>

namespace voxtrel::standalone {
namespace {

// The mutex guards the reference counts. The list is filled in the constructor and not resized
// afterwards, so pointers to its entries stay valid.
class Broker final : public hostapi::SuiteBroker, private Ledger::Account {
public:
    explicit Broker(Session& session) : session_(session) {
        for (const auto add : {AddEffectSuites, AddProjectSuites, AddRenderSuites, AddStreamSuites,
                               AddOutlineSuites, AddDrawingSuites}) {
            add(session, list_);
        }
        session.ledger.Open(*this);
    }

    hostapi::Suite* AcquireSuite(std::string_view name, int version) override {
        const std::lock_guard lock(mutex_);
        SuiteList::Entry* entry = Find(name, version);
        if (!entry) return nullptr;
        ++entry->references;
        // The entry keeps ownership, and a count of 0 doesn't destroy the suite.
        return entry->suite.get();
    }

    void ReleaseSuite(std::string_view name, int version) override {
        const std::lock_guard lock(mutex_);
        SuiteList::Entry* entry = Find(name, version);
        if (session_.Expect(entry && entry->references > 0, "released a suite it did not hold")) {
            --entry->references;
        }
    }

private:
    // Callers must hold mutex_. A withheld suite looks the same as an unknown one. Both ends of
    // the version range are served: with 11 as oldest and 12 as newest, 10 and 13 are refused.
    SuiteList::Entry* Find(std::string_view name, int version) {
        if (std::ranges::count(session_.options.withheldSuites, name) > 0) return nullptr;
        const auto entry = std::ranges::find(list_.entries, name, &SuiteList::Entry::name);
        const bool served = entry != list_.entries.end() && version >= entry->oldestVersion &&
                            version <= entry->newestVersion;
        return served ? &*entry : nullptr;
    }

    void Settle(Term, std::string_view occasion) override {
        const std::lock_guard lock(mutex_);
        for (SuiteList::Entry& entry : list_.entries) {
            // Resets each count while reporting it, so one leak isn't reported at two settlings.
            session_.ledger.Leak(std::exchange(entry.references, 0), entry.name, occasion);
        }
    }

    Session& session_;
    std::mutex mutex_;
    SuiteList list_;
};

}  // namespace

std::unique_ptr<hostapi::SuiteBroker> MakeSuiteBroker(Session& session) {
    return std::make_unique<Broker>(session);
}

}  // namespace voxtrel::standalone
