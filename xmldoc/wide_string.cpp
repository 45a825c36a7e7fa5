// CWideString's heap copies.
#include "xmldoc/wide_string.h"

#include <cstring>

namespace KelXmlDoc {

void CWideString::Assign(std::u16string_view units) {
    if (units.empty()) {
        clear();
        return;
    }
    // The copy is made before the old units go, so an assignment from a view of this very string holds.
    char16_t* copy = new char16_t[units.size() + 1];
    std::memcpy(copy, units.data(), units.size() * sizeof(char16_t));
    copy[units.size()] = 0;
    Release();
    data_ = copy;
    size_ = units.size() & kSizeMask;
    owned_ = 1;
}

void CWideString::FreeOwned() noexcept { delete[] data_; }

}  // namespace KelXmlDoc
