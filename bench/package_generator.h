// Deterministic package-like documents of a chosen size, as one element tree written out as text or binary.
#pragma once

#include <cstddef>
#include <string>

#include "tests/support/binary_package.h"

namespace bench {

// A root <ResPackage Version="2.1.13"> holding groups of <Resource Id Path Size Hash> elements with <Desc>
// texts that use the entities, grown until its text form reaches about `targetBytes` of UTF-8.
testing_support::PackageElement GeneratePackage(std::size_t targetBytes);

// The tree as XML text without declaration, entities escaped.
std::u16string ToXmlText(const testing_support::PackageElement& root);

std::string Utf8Bytes(const std::u16string& text);

}  // namespace bench
