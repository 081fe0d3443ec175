#pragma once
// Orders records of 148 bytes (the search engine's address-level records, the ticker's) ascending
// by the signed 32-bit key at byte 136 (selection sort; the first of equal keys stays first).

void SortRecordsByKey(void* records, int count);
