#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "platform/system/DynamicLibrary.h"

// Present only in the sanitize build.
extern "C" [[gnu::weak]] int __lsan_do_recoverable_leak_check();

namespace voxtrel::platform {
namespace {

using Keep = void(void*);
using Take = void*();

// The leak checker stops every thread and reads what each one holds, the thread storage of loaded
// libraries included. It must neither fail nor take what only that storage holds for a leak.
TEST(LeakCheck, ReadsTheThreadStorageOfALoadedLibrary) {
    if (!__lsan_do_recoverable_leak_check) GTEST_SKIP() << "This build has no leak checker.";
    const DynamicLibrary library(VOXTREL_THREAD_STORAGE_LIBRARY);
    ASSERT_TRUE(library.IsLoaded()) << library.Error();
    Keep* const keep = library.Find<Keep>("KeepInThreadStorage");
    Take* const take = library.Find<Take>("TakeFromThreadStorage");
    ASSERT_TRUE(keep && take);

    constexpr int kThreads = 32;
    std::latch kept(kThreads);
    std::latch checked(1);
    std::vector<std::jthread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            keep(new int(i));
            kept.count_down();
            checked.wait();
            delete static_cast<int*>(take());
        });
    }
    kept.wait();
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
    checked.count_down();
}

}  // namespace
}  // namespace voxtrel::platform
