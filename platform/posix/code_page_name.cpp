// The character set of the calling thread's LC_CTYPE locale, the one its narrow text is converted from.
#include "platform/code_page_name.h"

#include <langinfo.h>
#include <locale.h>

namespace platform {

std::string DescribeThreadAnsiCodePage() {
    // A thread that chose its own locale with uselocale converts in that one, not the global one.
    const locale_t current = uselocale(static_cast<locale_t>(nullptr));
    const char* codeSet = current == LC_GLOBAL_LOCALE ? nl_langinfo(CODESET) : nl_langinfo_l(CODESET, current);
    return std::string("the locale's character set ") + (codeSet != nullptr && *codeSet ? codeSet : "(unknown)");
}

}  // namespace platform
