// Dotted version texts: their fields, the base-10 value of a field, and the comparison the export answers.
#pragma once

#include <cstdint>
#include <string>

// Number of fields: maximal runs of units other than the separator (separators never delimit empty fields).
int32_t CountFields(const std::u16string& text, char16_t separator);

// A copy of field `index`, counting from 1; empty when there is no such field.
std::u16string GetField(const std::u16string& text, int32_t index, char16_t separator);

// The signed 32-bit base-10 value of a field: blanks, one sign, digits of any script, clamped.
int32_t FieldValue(const std::u16string& field);

// 1 when `version` orders after `packageVersion`, -1 when before, 0 when equal. Fields are compared in
// order; the first pair that differs as text decides by value, and a tie in value still gives 1.
int32_t CompareVersionTexts(const std::u16string& version, const std::u16string& packageVersion);

// An argument of the export as wide text: null gives empty text; bytes are read in the calling thread's
// ANSI code page. Raises HResultError when the conversion fails.
std::u16string WidenArgument(const char* bytes);

// A path argument as wide text, the same way, except that on POSIX it keeps every byte (a byte that begins no
// character becomes a lone low surrogate), so the file opened is the one the bytes name and no other.
std::u16string WidenPathArgument(const char* bytes);

// Everything the export does, with exceptions still as C++ exceptions.
int32_t ComparePackageVersion(const char* version, const char* packagePath);
