#pragma once
// The names of the traffic engine's section-list nodes and of the favourite sections, read as the
// summary screen shows and stores them. Free functions over plain bytes, so that a fuzz target
// reaches them without a screen.

#include <cstddef>

// The name in a node's name field: CP949 text up to its first zero byte, at most fieldBytes bytes
// (a field without a zero byte ends at its end), as UTF-16 cut to cap - 1 units (never inside a
// surrogate pair) and terminated. Returns the units written; 0 writes an empty text (or nothing
// when cap is 0).
std::size_t SectionNameFromField(const char* field, std::size_t fieldBytes, char16_t* out, std::size_t cap);

// A favourite record's name (little-endian UTF-16 units after its 4-byte key, units at most):
// up to its first zero unit, cut to cap - 1 units and terminated. Returns the units written.
std::size_t SoiRecordName(const unsigned char* record, std::size_t units, char16_t* out, std::size_t cap);
