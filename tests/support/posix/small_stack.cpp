// RunWithStack on POSIX threads.
#include "tests/support/small_stack.h"

#include <pthread.h>

#include <exception>
#include <stdexcept>

namespace testing_support {

namespace {
// Holds the work and whatever it threw; it lives on RunWithStack's stack, which outlives the
// thread because of the join.
struct Job {
    const std::function<void()>* work;
    std::exception_ptr failure;
};

void* RunJob(void* argument) {
    auto* job = static_cast<Job*>(argument);
    try {
        (*job->work)();
    } catch (...) {
        // The exception is kept for the caller instead of leaving the thread's start routine.
        job->failure = std::current_exception();
    }
    return nullptr;
}
}  // namespace

void RunWithStack(std::size_t stackBytes, const std::function<void()>& work) {
    Job job{&work, nullptr};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackBytes);
    pthread_t thread;
    const int started = pthread_create(&thread, &attributes, RunJob, &job);
    pthread_attr_destroy(&attributes);
    if (started != 0) throw std::runtime_error("cannot start a thread");
    // Waits for the thread, then rethrows its exception on the caller's thread.
    pthread_join(thread, nullptr);
    if (job.failure) std::rethrow_exception(job.failure);
}

}  // namespace testing_support
