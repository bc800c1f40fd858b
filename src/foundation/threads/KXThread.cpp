/*
 * Hands a worker object to a new jthread, which runs it under the crash filter and then deletes
 * it.
 */
#include "foundation/threads/KXThread.h"

#include "foundation/log/CrashDump.h"

namespace voxtrel {

std::jthread KXThread::Start(std::unique_ptr<KXThread> thread) {
    return std::jthread(ThreadEntry, std::move(thread));
}

void KXThread::ThreadEntry(std::unique_ptr<KXThread> thread) {
    RunWithCrashFilter([&] { thread->Run(); });
    thread.reset();
}

}  // namespace voxtrel
