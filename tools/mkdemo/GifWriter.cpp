#include "GifWriter.h"

namespace {

void Put16(std::vector<std::uint8_t>& out, unsigned v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Packs codes least significant bit first and cuts the bytes into sub-blocks.
class CodeWriter {
public:
    void Code(unsigned code, int bits)
    {
        m_acc |= static_cast<std::uint32_t>(code) << m_bits;
        m_bits += bits;
        while (m_bits >= 8) {
            m_bytes.push_back(static_cast<std::uint8_t>(m_acc & 0xFF));
            m_acc >>= 8;
            m_bits -= 8;
        }
    }
    void Finish(std::vector<std::uint8_t>& out)
    {
        if (m_bits > 0)
            m_bytes.push_back(static_cast<std::uint8_t>(m_acc & 0xFF));
        for (std::size_t at = 0; at < m_bytes.size(); at += 255) {
            const std::size_t n = m_bytes.size() - at < 255 ? m_bytes.size() - at : 255;
            out.push_back(static_cast<std::uint8_t>(n));
            out.insert(out.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       m_bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
        }
        out.push_back(0);
    }

private:
    std::vector<std::uint8_t> m_bytes;
    std::uint32_t m_acc = 0;
    int m_bits = 0;
};

}  // namespace

std::vector<std::uint8_t> EncodeGif(int width, int height, const std::vector<std::uint8_t>& pixels,
                                    const std::vector<std::uint32_t>& palette)
{
    std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '7', 'a'};
    Put16(out, static_cast<unsigned>(width));
    Put16(out, static_cast<unsigned>(height));
    out.push_back(0xF7); // global table of 256 entries, 8 bits per colour
    out.push_back(0);
    out.push_back(0);
    for (int i = 0; i < 256; ++i) {
        const std::uint32_t c = i < static_cast<int>(palette.size()) ? palette[i] : 0;
        out.push_back(static_cast<std::uint8_t>(c >> 16));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
        out.push_back(static_cast<std::uint8_t>(c));
    }
    out.push_back(0x2C);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<unsigned>(width));
    Put16(out, static_cast<unsigned>(height));
    out.push_back(0);
    out.push_back(8); // minimum code size
    constexpr unsigned kClear = 256, kEnd = 257;
    CodeWriter codes;
    codes.Code(kClear, 9);
    int sinceClear = 0;
    for (std::uint8_t p : pixels) {
        // Each literal adds a table entry in the decoder; clear before the codes widen.
        if (sinceClear == 254) {
            codes.Code(kClear, 9);
            sinceClear = 0;
        }
        codes.Code(p, 9);
        ++sinceClear;
    }
    codes.Code(kEnd, 9);
    codes.Finish(out);
    out.push_back(0x3B);
    return out;
}
