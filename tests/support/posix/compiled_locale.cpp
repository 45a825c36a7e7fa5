// NewCompiledLocale: localedef into this process's own locale folder, then newlocale with LOCPATH pointing
// there for the one call (glibc reads LOCPATH on every lookup, and with it set looks nowhere else).
#include "tests/support/posix/compiled_locale.h"

#include <langinfo.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

#include "tests/support/temp_files.h"

// LeakSanitizer's switch, where the program has LeakSanitizer (the sanitizer builds); elsewhere null.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace testing_support {

namespace {

// Set for one scope, then as it was.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* previous = std::getenv(name)) previous_ = previous;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> previous_;
};

// Blocks allocated in this scope are not reported as leaks.
class ScopedLeakCheckOff {
public:
    ScopedLeakCheckOff() {
        if (__lsan_disable != nullptr) __lsan_disable();
    }
    ~ScopedLeakCheckOff() {
        if (__lsan_enable != nullptr) __lsan_enable();
    }
    ScopedLeakCheckOff(const ScopedLeakCheckOff&) = delete;
    ScopedLeakCheckOff& operator=(const ScopedLeakCheckOff&) = delete;
};

const TempDir& LocaleFolder() {
    static const TempDir folder;
    return folder;
}

}  // namespace

locale_t NewCompiledLocale(const std::string& source, const std::string& charmap, std::string* why) {
    const std::string name = source + "." + charmap;
    const std::filesystem::path folder = LocaleFolder().Path();
    static std::set<std::string> compiled;
    if (compiled.count(name) == 0) {
        // -c writes the locale even when localedef warns about the character map.
        const std::string command = "localedef -c -i '" + source + "' -f '" + charmap + "' '" +
                                    (folder / name).string() + "' >/dev/null 2>&1";
        std::system(command.c_str());
        compiled.insert(name);
    }
    locale_t locale = nullptr;
    {
        // glibc's newlocale never frees the search list it makes of LOCPATH: its block is no leak of ours.
        const ScopedLeakCheckOff glibcKeepsTheSearchList;
        const ScopedEnvironment path("LOCPATH", folder.string());
        locale = newlocale(LC_CTYPE_MASK, name.c_str(), nullptr);
    }
    if (locale == nullptr) {
        *why = "the locale " + name + " cannot be built here: localedef or the locale sources (Debian's "
               "\"locales\" package) are missing";
        return nullptr;
    }
    const std::string codeset = nl_langinfo_l(CODESET, locale);
    if (codeset != charmap) {
        freelocale(locale);
        *why = "the locale " + name + " built here reads as " + codeset;
        return nullptr;
    }
    return locale;
}

}  // namespace testing_support
