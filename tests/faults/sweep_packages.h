// The packages the fault sweeps load: one per kind of load (each text encoding with the mode that reads it,
// and the binary form), all holding (nearly) the same tree. Each makes every kind of allocation its load can make:
// enough children and attributes that both containers grow twice, and for the binary form strings of five
// sizes, so the pool makes five chunks and its chunk lists grow too.
#pragma once

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/allocation_faults.h"

namespace testing_support {

struct SweepPackage {
    const char* label;
    std::string bytes;
    int32_t mode;      // the load mode that reads it (the probe's own choice for all but the mode-2 text)
    std::string tree;  // what it loads into, in the form of tests/xmldoc/tree_dump.h
    std::set<platform::AllocationPoint> kinds;  // the kinds of allocation its load makes
};

std::vector<SweepPackage> SweepPackages();

// Test output names a package by its label rather than dumping its bytes.
void PrintTo(const SweepPackage& package, std::ostream* out);

// The version every sweep package records.
inline constexpr const char* kSweepPackageVersion = "2.0";

}  // namespace testing_support
