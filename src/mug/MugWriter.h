#pragma once
// Writes a basic6.mug from its description: header, scene records, each scene's group data, the
// resource table, then the pictures of the resources and of the objects in one pool (both bases of
// the header point at it), each distinct picture once and in 8 bits a pixel where its colours fit
// (MugPicturePool). Used by the UI description compiler and by test fixtures. Counts above what a
// byte holds are refused.

#include <cstdint>
#include <string>
#include <vector>

#include "mug/MugDesc.h"

class MugWriter {
public:
    // The file image; empty with a message in *error when the description cannot be written.
    static std::vector<std::uint8_t> Build(const MugFileDesc& desc, std::string* error = nullptr);
    // The files of several compilations of the same scenes (the day and night sets): every byte
    // before the pictures and the sizes agree, so that one file's pictures can stand in for the
    // other's. Empty with a message when the descriptions differ in more than their pictures.
    static std::vector<std::vector<std::uint8_t>> BuildSet(const std::vector<const MugFileDesc*>& set,
                                                           std::string* error = nullptr);
    // Builds and writes the file at a host path. false with a message in *error on failure.
    static bool WriteFile(const MugFileDesc& desc, const std::string& hostPath, std::string* error = nullptr);
    // Builds the set and writes compilation c at hostPaths[c].
    static bool WriteFiles(const std::vector<const MugFileDesc*>& set, const std::vector<std::string>& hostPaths,
                           std::string* error = nullptr);
    // One object entry (type byte and record) as a group holds it; an image record points at
    // dataOffset and dataSize (relative to the object image base) and desc.image is not used.
    // Empty with a message in *error when the description cannot be written.
    static std::vector<std::uint8_t> ObjectEntry(const MugObjectDesc& desc, DWORD dataOffset, DWORD dataSize,
                                                 std::string* error = nullptr);
    // Sorts resources by name in code-unit order, as the loader's lookup needs.
    static void SortResources(MugFileDesc& desc);
};
