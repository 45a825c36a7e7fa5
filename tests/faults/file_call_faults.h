// Stands between the library and the disk through the platform's file-call table: chosen read, seek and
// size calls fail, or reads come up short, and every call is counted (opens too, which pass through
// untouched), so a test can disturb each call of a load in turn, or count what a command opens.
#pragma once

#include <cstdint>
#include <vector>

namespace testing_support {

enum class FileCall { Read, Seek, QuerySize, Open };

struct FileFault {
    FileCall call;  // not Open: opens are only counted
    int nth;  // the n-th call of that kind since the faults were installed, from 1
    // Fail: the call reports failure and does nothing (a failed read delivers 0 bytes); a seek or size
    // fault always fails. Otherwise the read asks the system for at most `deliverAtMost` bytes and hands
    // over what it got.
    bool fail;
    uint32_t deliverAtMost;
};

inline FileFault FailedCall(FileCall call, int nth) { return {call, nth, true, 0}; }
inline FileFault ShortRead(int nth, uint32_t deliverAtMost) { return {FileCall::Read, nth, false, deliverAtMost}; }

// Installs its faults (none: it only counts) for its lifetime, then puts the system's calls back.
// One at a time, and only while no other thread uses files.
class InjectedFileFaults {
public:
    explicit InjectedFileFaults(std::vector<FileFault> faults = {});
    ~InjectedFileFaults();
    InjectedFileFaults(const InjectedFileFaults&) = delete;
    InjectedFileFaults& operator=(const InjectedFileFaults&) = delete;

    // How many calls of the kind the library made so far.
    int Calls(FileCall call) const;
};

}  // namespace testing_support
