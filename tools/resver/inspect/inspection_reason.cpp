// The machine-readable names of the reasons inspect reports.
#include "tools/resver/inspect/inspection_reason.h"

namespace resver {

// Each enumerator has its own case; the "unknown" after the switch is reached only by a value that
// names no enumerator.
const char* ReasonCodeName(ReasonCode code) {
    switch (code) {
        case ReasonCode::NotFound: return "not-found";
        case ReasonCode::NotExamined: return "not-examined";
        case ReasonCode::NotOpened: return "not-opened";
        case ReasonCode::UnsupportedMark: return "unsupported-mark";
        case ReasonCode::TextEndsAtZero: return "text-ends-at-zero";
        case ReasonCode::LoadError: return "load-error";
        case ReasonCode::NoRoot: return "no-root";
        case ReasonCode::NoVersion: return "no-version";
        case ReasonCode::PiRoot: return "declaration-root";
        case ReasonCode::BinaryEnded: return "binary-ended";
    }
    return "unknown";
}

std::u16string ReasonSentence(const Reason& reason) {
    if (reason.line <= 0) return reason.text;
    const std::string place = " (line " + std::to_string(reason.line) + ", column " + std::to_string(reason.column) + ")";
    // The place is built only from ASCII, so widening each char to one UTF-16 unit keeps it exact.
    return reason.text + std::u16string(place.begin(), place.end());
}

}  // namespace resver
