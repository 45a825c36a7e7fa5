// The Lock as a std::mutex built inside the Lock's own storage, so lock.h needs no system header.
#include "platform/lock.h"

#include <mutex>
#include <new>

namespace platform {

namespace {

static_assert(sizeof(std::mutex) <= Lock::kStorageSize, "the mutex must fit the Lock's storage");
static_assert(alignof(std::mutex) <= 16, "the Lock's storage is aligned to 16 bytes");

std::mutex& MutexIn(unsigned char* storage) { return *std::launder(reinterpret_cast<std::mutex*>(storage)); }

}  // namespace

Lock::Lock() { new (storage_) std::mutex(); }

Lock::~Lock() { MutexIn(storage_).~mutex(); }

void Lock::Enter() { MutexIn(storage_).lock(); }

void Lock::Leave() { MutexIn(storage_).unlock(); }

}  // namespace platform
