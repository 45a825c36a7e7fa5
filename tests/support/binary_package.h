// Builds binary "<XMD" packages for tests: the primitives (counts, counted UTF-16LE strings) one by one, or a
// whole element tree at once.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class BinaryPackageWriter {
public:
    // The leading marker string "<XMD" with its terminator (L = 10).
    BinaryPackageWriter& Marker();
    // A string with its zero terminator; the empty text is written with L = 0 and no data.
    BinaryPackageWriter& String(const std::u16string& text, uint16_t ignoredHeaderBytes = 0);
    // A header announcing `length` bytes followed by exactly `data` (which may be shorter, to cut a file).
    BinaryPackageWriter& RawString(uint16_t length, const std::string& data, uint16_t ignoredHeaderBytes = 0);
    BinaryPackageWriter& Count(int32_t value);
    BinaryPackageWriter& Bytes(const std::string& bytes);

    const std::string& Data() const { return data_; }

private:
    std::string data_;
};

struct PackageElement {
    std::u16string name;
    std::u16string text;
    std::vector<std::pair<std::u16string, std::u16string>> attributes;
    std::vector<PackageElement> children;
};

// The marker, then the root's record and its subtree depth-first.
std::string EncodeBinaryPackage(const PackageElement& root);

// The 70-byte example package, byte for byte: root Pkg, empty text, Version = 1.0, no children.
std::string ExamplePackage();

}  // namespace testing_support
