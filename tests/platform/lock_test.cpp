// The Lock keeps threads out of each other's critical sections.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/lock.h"

namespace {

TEST(LockTest, GuardedIncrementsFromSeveralThreadsAreNeverLost) {
    platform::Lock lock;
    long counter = 0;
    constexpr int kThreads = 4;
    constexpr int kIncrements = 10000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kIncrements; ++i) {
                platform::LockGuard guard(lock);
                // Read and write apart, so that a lock that let two threads in would lose increments.
                const long seen = *static_cast<volatile long*>(&counter);
                std::this_thread::yield();
                *static_cast<volatile long*>(&counter) = seen + 1;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(counter, long{kThreads} * kIncrements);
}

TEST(LockTest, AnExceptionUnderTheGuardReleasesTheLock) {
    platform::Lock lock;
    EXPECT_THROW(
        {
            platform::LockGuard guard(lock);
            throw std::runtime_error("failure under the lock");
        },
        std::runtime_error);
    // Another thread must be able to take it now (a lock left held would keep it waiting).
    bool entered = false;
    std::thread other([&] {
        platform::LockGuard guard(lock);
        entered = true;
    });
    other.join();
    EXPECT_TRUE(entered);
}

}  // namespace
