// A host of the kind that mends its own faults, as a collector or a JIT does with the pages that it
// guards: its SIGSEGV handler opens the page and returns. Loaded in front of the program, it
// faults once as each frame is saved, once the effect has run its guarded calls, and tells at its
// end how many faults it made and how many it mended.

#include <dlfcn.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

const long kPageBytes = sysconf(_SC_PAGESIZE);
char* const page =
    static_cast<char*>(mmap(nullptr, kPageBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
volatile sig_atomic_t faults = 0;
volatile sig_atomic_t mended = 0;

void Mend(int, siginfo_t* info, void*) {
    if (info->si_addr != page) _exit(99);
    mprotect(page, kPageBytes, PROT_READ | PROT_WRITE);
    mended = mended + 1;
}

[[gnu::constructor]] void InstallTheHostsHandler() {
    struct sigaction mend {};
    mend.sa_sigaction = Mend;
    mend.sa_flags = SA_SIGINFO;
    sigaction(SIGSEGV, &mend, nullptr);
}

[[gnu::destructor]] void Tell() {
    std::fprintf(stderr, "faulting host: %d faults, %d mended\n", int(faults), int(mended));
}

bool IsAFrame(const char* path) {
    const size_t length = std::strlen(path);
    return length > 4 && std::strcmp(path + length - 4, ".png") == 0;
}

}  // namespace

extern "C" [[gnu::visibility("default")]] int rename(const char* from, const char* to) {
    using Rename = int (*)(const char*, const char*);
    static const auto next = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    if (IsAFrame(to)) {
        mprotect(page, kPageBytes, PROT_NONE);
        faults = faults + 1;
        *static_cast<volatile char*>(page) = 1;
    }
    return next(from, to);
}
