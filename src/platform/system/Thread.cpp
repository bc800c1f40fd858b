/*
 * Runs a function on a POSIX thread with a stack of a given size. `Start` puts the function on the
 * heap for `RunBody` to own and free, and `running_` then stays true until a join, a detach or a
 * move clears it, so one thread is never joined twice.
 */
#include "platform/system/Thread.h"

#include <pthread.h>

#include <memory>
#include <system_error>
#include <utility>

namespace voxtrel::platform {
namespace {

void* RunBody(void* body) {
    const std::unique_ptr<std::function<void()>> owned(static_cast<std::function<void()>*>(body));
    (*owned)();
    return nullptr;
}

pthread_t AsPthread(uint64_t handle) {
    return static_cast<pthread_t>(handle);
}

}  // namespace

Thread::~Thread() {
    Join();
}

Thread::Thread(Thread&& other) noexcept
    : handle_(other.handle_),
      running_(std::exchange(other.running_, false)),
      failure_(std::move(other.failure_)) {}

Thread& Thread::operator=(Thread&& other) noexcept {
    if (this != &other) {
        // Waits for the thread held so far, whose handle the next line overwrites.
        Join();
        handle_ = other.handle_;
        running_ = std::exchange(other.running_, false);
        failure_ = std::move(other.failure_);
    }
    return *this;
}

Thread Thread::Start(size_t stackBytes, std::function<void()> body) {
    Thread thread;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    int error = pthread_attr_setstacksize(&attributes, stackBytes);
    auto owned = std::make_unique<std::function<void()>>(std::move(body));
    pthread_t handle{};
    // Ownership stays here during the call, so a refused stack size or a failed creation still
    // frees the body.
    if (error == 0) error = pthread_create(&handle, &attributes, RunBody, owned.get());
    pthread_attr_destroy(&attributes);

    if (error != 0) {
        thread.failure_ = std::generic_category().message(error);
        return thread;
    }
    // The body may already be deleted by now, so the pointer is only given up, never read.
    static_cast<void>(owned.release());  // The thread has it now.
    thread.handle_ = static_cast<uint64_t>(handle);
    thread.running_ = true;
    return thread;
}

void Thread::Join() {
    if (std::exchange(running_, false)) pthread_join(AsPthread(handle_), nullptr);
}

void Thread::Detach() {
    if (std::exchange(running_, false)) pthread_detach(AsPthread(handle_));
}

}  // namespace voxtrel::platform
