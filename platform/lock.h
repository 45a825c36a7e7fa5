// A lock for one object's critical sections: a Windows critical section, or a mutex elsewhere.
// Not recursive in use: each Enter is followed by exactly one Leave on the same thread.
#pragma once

#include <cstddef>

namespace platform {

class Lock {
public:
    Lock();
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    void Enter();
    void Leave();

    // Room for the largest system lock of the supported targets; each backend checks it fits.
    static constexpr std::size_t kStorageSize = 64;

private:
    alignas(16) unsigned char storage_[kStorageSize];
};

// Holds a Lock for one scope, so an exception thrown under it releases it.
class LockGuard {
public:
    explicit LockGuard(Lock& lock) : lock_(lock) { lock_.Enter(); }
    ~LockGuard() { lock_.Leave(); }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;

private:
    Lock& lock_;
};

}  // namespace platform
