// Package file contents shared by the probe and export tests.
#pragma once

#include <string>

#include "tests/support/binary_package.h"

namespace sample_packages {

// A binary package whose root "Pkg" carries only the given version.
inline std::string BinaryWithVersion(const std::u16string& version) {
    return testing_support::EncodeBinaryPackage({u"Pkg", u"", {{u"Version", version}}, {}});
}

// A text package whose root carries the given version.
inline std::string TextWithVersion(const std::string& version) {
    return "<Package Version=\"" + version + "\"><Item Name=\"a\"/></Package>";
}

}  // namespace sample_packages
