// Bytes of small package files for the end-to-end tests of resver.
#include "tests/tools/package_bytes.h"

#include "tests/support/binary_package.h"

std::string BinaryPackage(const std::u16string& rootName,
                          const std::vector<std::pair<std::u16string, std::u16string>>& attributes) {
    return testing_support::EncodeBinaryPackage({rootName, u"", attributes, {}});
}
