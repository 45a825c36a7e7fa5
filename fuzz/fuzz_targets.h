// The fuzz targets' bodies. libFuzzer calls one of them per program (libfuzzer_entry.cpp); the corpus replay
// test calls each of them on every file of fuzz/corpus/<target>/. Each returns 0, and aborts through
// fuzz_support::Check when the library breaks a property it promises.
#pragma once

#include <cstddef>
#include <cstdint>

// Bytes as UTF-16 units, parsed by ParseXmlText and released.
int FuzzXmlParser(const uint8_t* data, std::size_t size);
// A text package file, loaded in mode 0 and in mode 2.
int FuzzTextDocument(const uint8_t* data, std::size_t size);
// A binary package file, loaded in mode 1 and through the whole version probe.
int FuzzBinaryDocument(const uint8_t* data, std::size_t size);
// Two UTF-8 version texts separated by the first NUL byte, compared and split into fields.
int FuzzVersionCompare(const uint8_t* data, std::size_t size);
// A package file through the streaming version probe, and its text body read in windows, against loads.
int FuzzVersionProbe(const uint8_t* data, std::size_t size);
// A sequence of Alloc and Free operations on one CAllocMemoryPool, checked against a model after each.
int FuzzMemoryPool(const uint8_t* data, std::size_t size);
