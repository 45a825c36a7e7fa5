// Locales that glibc does not ship ready-made (BIG5-HKSCS, Latin-1), compiled for the tests with localedef
// from the system's locale sources into a folder of this process, and opened from there.
#pragma once

#include <locale.h>

#include <string>

namespace testing_support {

// A new LC_CTYPE locale of the locale source `source` (a name in /usr/share/i18n/locales, such as "zh_HK") in
// the character map `charmap` ("BIG5-HKSCS"), compiled the first time it is asked for. Null where it cannot
// be made (no localedef, no locale sources, as on a machine without Debian's "locales" package), with the
// reason in `*why`, for the caller to skip with. The caller frees it, or hands it to ScopedThreadLocale.
locale_t NewCompiledLocale(const std::string& source, const std::string& charmap, std::string* why);

}  // namespace testing_support
