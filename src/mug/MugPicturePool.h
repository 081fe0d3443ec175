#pragma once
// The picture data of a basic6.mug as MugWriter stores it, for one or more compilations of the same
// scenes written side by side (the day set and the night set, whose files must agree in every
// byte before the pictures): the pictures of every object and resource lie in one pool, each
// distinct picture once however many objects and resources show it, and a 24-bit picture of at
// most 256 colours as 8 bits a pixel with a table of its colours (the same pixels, a third of the
// bytes). A slot (an object's or a resource's picture) holds one picture per compilation; two
// slots share their data only when their pictures are equal in every compilation, and a slot is
// stored in 8 bits only when every compilation's picture fits, its table padded to the longest,
// so that a slot has one position and one size in all of them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Types.h"

class MugPicturePool {
public:
    explicit MugPicturePool(std::size_t compilations);

    // Stores a slot: pictures[c] is compilation c's BMP file image (all empty: no picture, offset
    // and size 0). A texture (handed to the drawing engine as it is) keeps its bytes. The pictures
    // must outlive the pool. false with a message when the compilations' pictures cannot share one
    // position and size (different sizes that no table padding evens out).
    bool Add(const std::vector<const std::vector<std::uint8_t>*>& pictures, bool texture, DWORD* offset, DWORD* size,
             std::string* error);

    // Compilation c's pool, to be written at the file's picture base.
    const std::vector<std::uint8_t>& Bytes(std::size_t c) const { return m_Bytes[c]; }

    // The 8-bit form of a plain 24-bit BMP file image (40-byte header, no table, every pixel
    // present) of at most 256 colours, its table holding the colours in order of first appearance
    // and padded with zero entries to at least tableEntries; empty for any other picture.
    static std::vector<std::uint8_t> ToEightBit(const std::vector<std::uint8_t>& bmp, std::size_t tableEntries = 0);
    // The colours of a plain 24-bit picture when at most 256, else -1 (also for any other picture).
    static int CountColours(const std::vector<std::uint8_t>& bmp);

private:
    struct Stored {
        std::vector<const std::vector<std::uint8_t>*> pictures;
        bool texture;
        DWORD offset;
        DWORD size;
    };

    std::size_t m_nCompilations;
    std::vector<std::vector<std::uint8_t>> m_Bytes;
    std::unordered_multimap<std::uint64_t, Stored> m_Stored;
};
