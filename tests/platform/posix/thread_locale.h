// Switches the calling thread to a named LC_CTYPE locale for one scope, the way a host thread may have
// called uselocale before calling the library.
#pragma once

#include <gtest/gtest.h>

#include <locale.h>

namespace testing_support {

class ScopedThreadLocale {
public:
    explicit ScopedThreadLocale(const char* name) : locale_(newlocale(LC_CTYPE_MASK, name, nullptr)) {
        // C and C.UTF-8 are built into glibc, so they exist without any locale being installed.
        EXPECT_NE(locale_, static_cast<locale_t>(nullptr)) << name;
        if (locale_ != nullptr) previous_ = uselocale(locale_);
    }
    // Takes a locale made elsewhere (NewCompiledLocale) and frees it at the end of the scope.
    explicit ScopedThreadLocale(locale_t adopted) : locale_(adopted) {
        if (locale_ != nullptr) previous_ = uselocale(locale_);
    }
    ~ScopedThreadLocale() {
        if (locale_ == nullptr) return;
        uselocale(previous_);
        freelocale(locale_);
    }
    ScopedThreadLocale(const ScopedThreadLocale&) = delete;
    ScopedThreadLocale& operator=(const ScopedThreadLocale&) = delete;

private:
    locale_t locale_;
    locale_t previous_ = nullptr;
};

}  // namespace testing_support
