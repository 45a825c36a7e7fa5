// The Lock as a CRITICAL_SECTION living in the Lock's own storage, so lock.h needs no <windows.h>.
#include "platform/lock.h"

#include <new>

#include "platform/win32/win32_support.h"

namespace platform {

namespace {

static_assert(sizeof(CRITICAL_SECTION) <= Lock::kStorageSize, "a critical section must fit the Lock's storage");
static_assert(alignof(CRITICAL_SECTION) <= 16, "the Lock's storage is aligned to 16 bytes");

CRITICAL_SECTION* SectionIn(unsigned char* storage) {
    return std::launder(reinterpret_cast<CRITICAL_SECTION*>(storage));
}

}  // namespace

Lock::Lock() { InitializeCriticalSection(new (storage_) CRITICAL_SECTION); }

Lock::~Lock() { DeleteCriticalSection(SectionIn(storage_)); }

void Lock::Enter() { EnterCriticalSection(SectionIn(storage_)); }

void Lock::Leave() { LeaveCriticalSection(SectionIn(storage_)); }

}  // namespace platform
