// Conversion of byte text to UTF-16, shaped like MultiByteToWideChar so callers follow its two-call pattern.
// Bytes that form no character become U+FFFD (but see ThreadAnsiPath); the conversion never fails on content.
#pragma once

#include <cstdint>

namespace platform {

enum class CodePage {
    ThreadAnsi,  // the calling thread's ANSI code page (on POSIX: its LC_CTYPE locale)
    Utf8,
    // The ANSI code page, for a file name. On POSIX the name keeps its bytes: one that begins no character
    // becomes a lone low surrogate U+DC80 to U+DCFF, which the file calls spell back as that byte, so the
    // widened path opens exactly the file the bytes name. On Windows the same as ThreadAnsi.
    ThreadAnsiPath,
};

// Converts `sourceLength` bytes, or, when it is -1, the bytes up to and including the first NUL.
// With `capacity` 0 it only counts and returns the code units needed; otherwise it returns the units
// written. 0 means failure (capacity too small, bad arguments), with the reason in LastErrorCode().
// Counting costs no more than converting, and UTF-8 much less (on POSIX the count checks the bytes without
// decoding them), so a caller that wants a buffer of exactly the right size counts first.
int MultiByteToUtf16(CodePage codePage, const char* source, int sourceLength, char16_t* destination,
                     int capacity);

}  // namespace platform
