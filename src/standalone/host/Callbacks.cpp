/*
 * Answers the calls that the effect makes back into its host, by passing them on to the session.
 * Handles go to the session's store, and added parameters to its list and its index by id. A
 * parameter's value is lent out on checkout and taken back on checkin, so the ledger can tell what
 * was not returned. The object holds a reference, so the session must outlive it.
 */
#include <cstring>

#include "standalone/host/Session.h"

namespace voxtrel::standalone {
namespace {

using namespace hostapi;

class Callbacks final : public HostCallbacks {
public:
    explicit Callbacks(Session& session) : session_(session) {}

    Handle NewHandle(size_t size) override { return session_.handles.New(size); }
    void DisposeHandle(Handle handle) override { session_.handles.Dispose(handle); }
    void* LockHandle(Handle handle) override { return session_.handles.Lock(handle); }
    void UnlockHandle(Handle handle) override { session_.handles.Unlock(handle); }
    size_t HandleSize(Handle handle) override { return session_.handles.Bytes(handle).size(); }

    Error AddParam(const ParamDef& param) override {
        // The index is the place that push_back fills below. The id is entered only if the name
        // ends within its array, and a refused parameter is not appended.
        const auto index = static_cast<int32_t>(session_.params.size());
        if (!session_.Expect(std::memchr(param.name, 0, sizeof param.name),
                             "added a parameter whose name does not end") ||
            !session_.Expect(session_.paramIndexById.emplace(param.id, index).second,
                             "added two parameters with one id")) {
            return Error::BadCallbackParam;
        }
        session_.params.push_back(param);
        return Error::None;
    }

    Error RegisterCustomUi(uint32_t eventSources) override {
        session_.ui.eventSources = eventSources;
        return Error::None;
    }

    Error CheckoutParam(InstanceRef ref, int32_t index, Time time, int32_t,
                        ParamDef& param) override {
        const Instance* instance = session_.Find(ref);
        if (!instance || !session_.ExpectParamIndex(index)) return Error::InvalidIndex;

        const auto [filled, exactValue] =
            session_.FilledParam(*instance, index, session_.project.comp.FrameOf(time));
        param = filled;
        // The loan's token travels in the parameter itself; CheckinParam reads it from there to
        // end the loan.
        param.checkout = session_.checkouts.Lend({exactValue});
        return Error::None;
    }

    Error CheckinParam(InstanceRef, ParamDef& param) override {
        session_.checkouts.TakeBack(param.checkout);
        return Error::None;
    }

    Error ReportProgress(InstanceRef, int32_t done, int32_t total) override {
        // Without a progress function the work goes on; one that returns false interrupts it.
        const bool goOn = !session_.progress || session_.progress(done, total);
        return goOn ? Error::None : Error::Interrupted;
    }

    std::string PluginFilePath() override { return session_.options.pluginPath; }
    void* MainWindow() override { return nullptr; }
    std::string UnattendedSavePath() override { return session_.options.savePath; }

private:
    Session& session_;
};

}  // namespace

std::unique_ptr<HostCallbacks> MakeCallbacks(Session& session) {
    return std::make_unique<Callbacks>(session);
}

}  // namespace voxtrel::standalone
