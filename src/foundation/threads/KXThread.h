#pragma once

#include <memory>
#include <thread>

namespace voxtrel {

/// The base of every worker thread. Once started, the object belongs to its thread, which deletes
/// it when `Run` ends, even by a crash. So the destructor is the place to signal "finished", and
/// whatever the starter wants to watch is shared with the object, not part of it.
class KXThread {
public:
    virtual ~KXThread() = default;

    /// The handle joins when it is destroyed: the starter must first have told `Run` to end.
    [[nodiscard]] static std::jthread Start(std::unique_ptr<KXThread> thread);

protected:
    virtual void Run() = 0;

private:
    static void ThreadEntry(std::unique_ptr<KXThread> thread);
};

}  // namespace voxtrel
