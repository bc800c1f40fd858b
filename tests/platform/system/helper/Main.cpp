// platform_system_helper PARENT COMMAND...: runs the commands in turn, as a helper might end.
//   say TEXT      a line on stdout          complain TEXT   a line on stderr
//   report TEXT   TEXT on the report        lines N         N lines on stdout
//   exit CODE     exit() with CODE          abort, fault    abort(), or a segmentation fault
//   silence       closes stdout and stderr  wait            waits for a signal
//   descriptors   its open descriptors on stdout, in one line
//   signals       the signals that it ignores or blocks on stdout, in one line
//   pid FILE      writes its process id into FILE

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/system/HelperProcess.h"

namespace {

std::string ListDescriptors() {
    DIR* folder = opendir("/proc/self/fd");
    std::string list;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == dirfd(folder)) continue;
        list += std::string(list.empty() ? "" : " ") + entry->d_name;
    }
    closedir(folder);
    return list;
}

std::string ListSignals() {
    sigset_t blocked;
    sigprocmask(SIG_BLOCK, nullptr, &blocked);
    std::string list = "ignored";
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction action {};
        if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
            list += " " + std::to_string(signal);
    }
    list += ", blocked";
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&blocked, signal) == 1) list += " " + std::to_string(signal);
    }
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || !voxtrel::platform::EndWithParent(argv[1])) return 100;
    for (int i = 2; i < argc; ++i) {
        const std::string command = argv[i];
        const char* argument = i + 1 < argc ? argv[i + 1] : "";
        if (command == "say") {
            std::printf("%s\n", argument), ++i;
        } else if (command == "complain") {
            std::fprintf(stderr, "%s\n", argument), ++i;
        } else if (command == "report") {
            const ssize_t ignored =
                write(voxtrel::platform::kHelperReportDescriptor, argument, std::strlen(argument));
            (void)ignored, ++i;
        } else if (command == "lines") {
            for (int line = 0; line < std::atoi(argument); ++line) std::printf("line %d\n", line);
            ++i;
        } else if (command == "exit") {
            std::exit(std::atoi(argument));
        } else if (command == "abort") {
            std::abort();
        } else if (command == "fault") {
            // As a fault ends a process, whatever handler a sanitizer installed.
            signal(SIGSEGV, SIG_DFL);
            raise(SIGSEGV);
        } else if (command == "silence") {
            close(STDOUT_FILENO), close(STDERR_FILENO);
        } else if (command == "wait") {
            pause();
        } else if (command == "descriptors") {
            std::printf("%s\n", ListDescriptors().c_str());
        } else if (command == "signals") {
            std::printf("%s\n", ListSignals().c_str());
        } else if (command == "pid") {
            std::ofstream(argument) << getpid() << std::endl, ++i;
        }
        std::fflush(stdout);
    }
    return 0;
}
