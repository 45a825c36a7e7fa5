// The stand-in file calls: each counts itself, applies the fault chosen for its call number, and otherwise
// passes through to the system's own call.
#include "tests/faults/file_call_faults.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>

#include "platform/file_call_table.h"

namespace testing_support {

namespace {

struct FaultState {
    std::vector<FileFault> faults;
    std::array<int, 4> calls{};
};

// The table holds plain function pointers, so the stand-ins find their state here.
FaultState* g_state = nullptr;

// Counts the call and returns the fault chosen for it, or null.
const FileFault* NextCall(FileCall call) {
    const int number = ++g_state->calls[static_cast<std::size_t>(call)];
    const auto found = std::find_if(g_state->faults.begin(), g_state->faults.end(),
                                    [&](const FileFault& fault) { return fault.call == call && fault.nth == number; });
    return found == g_state->faults.end() ? nullptr : &*found;
}

platform::FileHandle Open(const std::u16string& path, platform::OpenAccess access) {
    NextCall(FileCall::Open);
    return platform::SystemFileCalls().open(path, access);
}

bool Read(platform::FileHandle file, void* buffer, uint32_t size, uint32_t* delivered) {
    const FileFault* fault = NextCall(FileCall::Read);
    if (fault != nullptr && fault->fail) {
        if (delivered != nullptr) *delivered = 0;
        return false;
    }
    if (fault != nullptr) size = std::min(size, fault->deliverAtMost);
    return platform::SystemFileCalls().read(file, buffer, size, delivered);
}

bool Seek(platform::FileHandle file, int64_t distance, platform::SeekOrigin origin, int64_t* newPosition) {
    const FileFault* fault = NextCall(FileCall::Seek);
    if (fault != nullptr) return false;
    return platform::SystemFileCalls().seek(file, distance, origin, newPosition);
}

bool QuerySize(platform::FileHandle file, uint64_t* size) {
    const FileFault* fault = NextCall(FileCall::QuerySize);
    if (fault != nullptr) return false;
    return platform::SystemFileCalls().querySize(file, size);
}

}  // namespace

InjectedFileFaults::InjectedFileFaults(std::vector<FileFault> faults) {
    assert(g_state == nullptr && "one set of file faults at a time");
    g_state = new FaultState{std::move(faults), {}};
    platform::FileCalls() = platform::FileCallTable{&Open, &Read, &Seek, &QuerySize};
}

InjectedFileFaults::~InjectedFileFaults() {
    platform::FileCalls() = platform::SystemFileCalls();
    delete g_state;
    g_state = nullptr;
}

int InjectedFileFaults::Calls(FileCall call) const { return g_state->calls[static_cast<std::size_t>(call)]; }

}  // namespace testing_support
