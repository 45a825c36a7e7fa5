// The interface through which the binary document reader pulls counts and counted strings from a package.
// Integers are little-endian; a string is a 4-byte header whose bytes 2-3 hold its byte length L, then L bytes.
#pragma once

#include <cstdint>

class IDataStreamReader {
public:
    virtual ~IDataStreamReader() = default;

    // The next 4 bytes as a signed integer; 0 when fewer remain.
    virtual int32_t ReadInt32() = 0;
    // The next 8 bytes; 0 when fewer remain.
    virtual int64_t ReadInt64() = 0;
    // The next counted string's L bytes, valid until the next ReadString or the reader's end;
    // null when L is 0, when the header is missing, or when the file ends inside the string's data.
    virtual const void* ReadString() = 0;

    // Bytes of the string the last ReadString returned; 0 whenever it returned null.
    virtual uint32_t GetStringLength() const = 0;
    // True once any read came up short: the file cannot supply what its counts still promise. Later reads
    // keep the all-or-nothing rule, so a smaller one may still take bytes that were left.
    virtual bool HasEnded() const = 0;
};
