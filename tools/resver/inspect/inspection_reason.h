// Why a package reads as it does: the facts inspect, check and the notes of version and compare report,
// each with a short code for machines and a sentence for people.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace resver {

enum class ReasonCode {
    NotFound,         // nothing at the path
    NotExamined,      // the system would not say whether anything is there
    NotOpened,        // something is there, but it does not open as a file
    UnsupportedMark,  // a byte-order mark the library does not recognise
    TextEndsAtZero,   // a zero byte (unit) ends the text before the file ends
    LoadError,        // the text does not load
    NoRoot,           // the text has no element
    NoVersion,        // the root has no Version attribute
    PiRoot,           // the root is a processing instruction: an XML declaration's version is read
    BinaryEnded,      // the binary records announce more than the file holds
};

// The code as JSON and the help spell it: "not-found", "load-error", ...
const char* ReasonCodeName(ReasonCode code);

struct Reason;

// The reason for a person: its text, with the parser's line and column when it has them.
std::u16string ReasonSentence(const Reason& reason);

struct Reason {
    ReasonCode code = ReasonCode::NotFound;
    std::u16string text;
    // Where the parser stopped, for LoadError from a parse; 0 when there is no such place.
    int32_t line = 0;
    int32_t column = 0;
    // The file offset the fact is about: the zero that ends the text, where binary data ran out.
    std::optional<uint64_t> byte;
};

}  // namespace resver
