/*
 * Turns the host's progress callback into a status, and sizes the thread pool before each run.
 */
#include "dof/host/VuzavovadiHost.h"

#include <algorithm>

#include "platform/system/Process.h"

namespace voxtrel::dof {

DofStatus VuzavovadiHost::CheckContinue(int64_t current, int64_t total) const {
    // Counts beyond 32 bits are capped, since the callback takes `int32_t`.
    const auto narrow = [](int64_t count) { return int32_t(std::min<int64_t>(count, INT32_MAX)); };
    return callbacks_.ContinueRender(narrow(current), narrow(total)) ? DofStatus::Ok
                                                                     : DofStatus::Aborted;
}

int VuzavovadiHost::CpuCount(int limit) const {
    constexpr int kMostThreads = 64;
    const int count = maxThreads > 0 ? maxThreads : platform::GetProcessorCount();
    return std::min({count, limit > 0 ? limit : count, kMostThreads});
}

DofStatus VuzavovadiHost::RunThreads(int itemCount, const ThreadPool::Work& work) {
    // With an unchanged count this keeps the existing threads; a new `maxThreads` takes effect
    // here.
    pool_.Init(CpuCount());
    return pool_.Run(itemCount, work);
}

}  // namespace voxtrel::dof
