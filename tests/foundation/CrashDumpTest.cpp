/*
 * Causes real memory faults and checks that the process carries on in good order. A fault inside
 * RunWithCrashFilter makes it return false, after which the dump, the locks and the loss scopes
 * are examined. The last test lets a KXThread end in the same way. A crash skips destructors, so
 * whatever they would have put right has to be restored by other means.
 */
#include "foundation/log/CrashDump.h"

#include <gmock/gmock.h>
#include <sys/mman.h>

#include <future>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "foundation/files/Files.h"
#include "foundation/log/Losses.h"
#include "foundation/threads/KXThread.h"
#include "platform/system/Environment.h"
#include "support/TestFiles.h"

namespace voxtrel {
namespace {

/// What is allocated while it lives is not counted as leaked.
struct UncheckedAllocations {
#if defined(__SANITIZE_ADDRESS__)
    // The leak checker counts these calls per thread, so the pair must run on the same thread.
    UncheckedAllocations() {
        __lsan_disable();
    }
    ~UncheckedAllocations() {
        __lsan_enable();
    }
#endif
};

// The page allows no access, so the write faults every time. It is mapped once and kept, and
// `volatile` stops the compiler from dropping the write.
void TouchForbiddenPage() {
    static void* page = mmap(nullptr, 1, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile char*>(page) = 1;
}

TEST(CrashFilter, LeavesADumpAndReleasesLocks) {
    static platform::RecoverableMutex outer, inner;
    // Tries from another thread, because a thread must not try a plain mutex that it already
    // holds.
    const auto isFree = [](auto& mutex) {
        return std::async(std::launch::async,
                          [&] { return std::unique_lock(mutex, std::try_to_lock).owns_lock(); })
            .get();
    };

    EXPECT_TRUE(RunWithCrashFilter([&] {
        const std::scoped_lock held(outer);
        // The crash must free `inner`, locked within the failing call, but not `outer`, which its
        // surviving caller still holds.
        EXPECT_FALSE(RunWithCrashFilter([] {
            const std::scoped_lock abandoned(inner);
            TouchForbiddenPage();
        }));
        EXPECT_TRUE(isFree(inner));
        EXPECT_FALSE(isFree(outer));
    }));

    const std::string folder = platform::GetDocumentsFolder() + "/Quillfen/Error Logs/";
    const auto dumps = ListFolder(folder);
    // Counts the whole folder, so a dump left there by an earlier crash would fail this.
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_THAT(
        dumps[0].name,
        testing::MatchesRegex(R"(Voxtrel_v2\.2\.2168\.hotfix-[0-9]{8}-[0-9]{6}-[-0-9]+\.dmp)"));
    EXPECT_THAT(test::ReadText(folder + dumps[0].name), testing::HasSubstr("foundation_test"));
}

// A crash jumps past the scopes of the readers that it interrupts; what is noted afterwards goes to
// the scope that stood before.
TEST(CrashFilter, PutsBackTheLossScopesThatStoodBefore) {
    LossScope frame;
    // What the skipped scope gathered is never freed, as with anything a survived crash skips.
    {
        [[maybe_unused]] const UncheckedAllocations unchecked;
        EXPECT_FALSE(RunWithCrashFilter([] {
            // Its destructor never runs. Unless the filter puts the pointer back, later losses
            // would go to a dead stack frame.
            LossScope reader;
            NoteLoss("A.obj: passed over.");
            TouchForbiddenPage();
        }));
    }
    EXPECT_EQ(GetInnermostLossScope(), &frame);
    NoteLoss("B.png left out.");
    EXPECT_THAT(frame.Take().Lines(), testing::ElementsAre("B.png left out."));
}

TEST(KXThread, IsDeletedHoweverItsWorkEnds) {
    struct Worker : KXThread {
        Worker(void (*w)(), bool& d) : work(w), deleted(d) {}
        ~Worker() override { deleted = true; }
        void Run() override { work(); }
        void (*work)();
        bool& deleted;
    };
    // The three ways to end: returning, throwing and faulting. The plus signs turn the lambdas
    // into function pointers, so the list has one type.
    for (void (*work)() : {+[] {}, +[] { throw std::bad_alloc(); }, TouchForbiddenPage}) {
        bool deleted = false;
        // Joining first makes it sound to read `deleted`, which the other thread writes.
        KXThread::Start(std::make_unique<Worker>(work, deleted)).join();
        EXPECT_TRUE(deleted);
    }
}

}  // namespace
}  // namespace voxtrel
