#include "base/JpegGlue.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include "base/DibLayout.h"

namespace {

constexpr std::size_t kStepBytes = 4096;
// The library may take at most this much working memory (progressive pictures keep all their
// coefficients), so that a header claiming a huge picture cannot exhaust the host.
constexpr long kMaxLibraryMemory = 256L << 20;

// The standard error manager with the jump buffer of the calling operation and the last message.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Messages are kept for the caller instead of going to the terminal.
void KeepMessage(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
}

void InstallErrorManager(j_common_ptr cinfo, ErrorManager* err)
{
    cinfo->err = jpeg_std_error(&err->base);
    err->base.error_exit = JpegErrorExit;
    err->base.output_message = KeepMessage;
    err->message[0] = '\0';
}

struct MemDest {
    jpeg_destination_mgr base;
    JOCTET* work;
    std::uint8_t** outBuffer;
    std::size_t* outSize;
};

// Appends n bytes of the working buffer to the output; out of memory raises the library's error.
void AppendOutput(j_compress_ptr cinfo, MemDest* dest, std::size_t n)
{
    auto* grown = static_cast<std::uint8_t*>(std::realloc(*dest->outBuffer, *dest->outSize + n));
    if (!grown)
        ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
    std::memcpy(grown + *dest->outSize, dest->work, n);
    *dest->outBuffer = grown;
    *dest->outSize += n;
}

void JpegMemDestInit(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<MemDest*>(cinfo->dest);
    dest->work = static_cast<JOCTET*>((*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                                                   kStepBytes));
    dest->base.next_output_byte = dest->work;
    dest->base.free_in_buffer = kStepBytes;
}

boolean JpegMemDestEmpty(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<MemDest*>(cinfo->dest);
    AppendOutput(cinfo, dest, kStepBytes);
    dest->base.next_output_byte = dest->work;
    dest->base.free_in_buffer = kStepBytes;
    return TRUE;
}

void JpegMemDestTerm(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<MemDest*>(cinfo->dest);
    const std::size_t n = kStepBytes - dest->base.free_in_buffer;
    if (n > 0)
        AppendOutput(cinfo, dest, n);
}

struct MemSrc {
    jpeg_source_mgr base;
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
    JOCTET* work;
    bool startOfFile;
};

void JpegMemSrcInit(j_decompress_ptr cinfo)
{
    auto* src = reinterpret_cast<MemSrc*>(cinfo->src);
    src->position = 0;
    src->startOfFile = true;
}

boolean JpegMemSrcFill(j_decompress_ptr cinfo)
{
    auto* src = reinterpret_cast<MemSrc*>(cinfo->src);
    std::size_t n = src->size - src->position;
    if (n > kStepBytes)
        n = kStepBytes;
    if (n == 0) {
        // No data left: an end-of-image marker closes the stream as a damaged picture.
        src->work[0] = 0xFF;
        src->work[1] = JPEG_EOI;
        n = 2;
    } else {
        std::memcpy(src->work, src->data + src->position, n);
        src->position += n;
    }
    src->base.next_input_byte = src->work;
    src->base.bytes_in_buffer = n;
    src->startOfFile = false;
    return TRUE;
}

void JpegMemSrcSkip(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    auto* src = reinterpret_cast<MemSrc*>(cinfo->src);
    auto n = static_cast<std::size_t>(count);
    while (n > src->base.bytes_in_buffer) {
        n -= src->base.bytes_in_buffer;
        if (src->position >= src->size) {
            // The end of the data: the skip stops there.
            src->base.bytes_in_buffer = 0;
            return;
        }
        JpegMemSrcFill(cinfo);
    }
    src->base.next_input_byte += n;
    src->base.bytes_in_buffer -= n;
}

void JpegMemSrcTerm(j_decompress_ptr) {}

void PutPixel(std::uint8_t* p, int bitCount, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    switch (bitCount) {
    case 16: {
        const auto v = static_cast<std::uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
        p[0] = static_cast<std::uint8_t>(v & 0xFF);
        p[1] = static_cast<std::uint8_t>(v >> 8);
        break;
    }
    case 24:
        p[0] = b;
        p[1] = g;
        p[2] = r;
        break;
    default:
        p[0] = b;
        p[1] = g;
        p[2] = r;
        p[3] = 0;
        break;
    }
}

}  // namespace

void JpegErrorExit(jpeg_common_struct* cinfo)
{
    (*cinfo->err->output_message)(cinfo);
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

void JpegSetMemDest(jpeg_compress_struct* cinfo, std::uint8_t** outBuffer, std::size_t* outSize)
{
    if (!cinfo->dest) {
        cinfo->dest = static_cast<jpeg_destination_mgr*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(MemDest)));
    }
    auto* dest = reinterpret_cast<MemDest*>(cinfo->dest);
    dest->base.init_destination = JpegMemDestInit;
    dest->base.empty_output_buffer = JpegMemDestEmpty;
    dest->base.term_destination = JpegMemDestTerm;
    dest->work = nullptr;
    dest->outBuffer = outBuffer;
    dest->outSize = outSize;
    *outBuffer = nullptr;
    *outSize = 0;
}

void JpegSetMemSrc(jpeg_decompress_struct* cinfo, const std::uint8_t* data, std::size_t size)
{
    if (!cinfo->src) {
        cinfo->src = static_cast<jpeg_source_mgr*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(MemSrc)));
        auto* src = reinterpret_cast<MemSrc*>(cinfo->src);
        src->work = static_cast<JOCTET*>((*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo),
                                                                      JPOOL_PERMANENT, kStepBytes));
    }
    auto* src = reinterpret_cast<MemSrc*>(cinfo->src);
    src->base.init_source = JpegMemSrcInit;
    src->base.fill_input_buffer = JpegMemSrcFill;
    src->base.skip_input_data = JpegMemSrcSkip;
    src->base.resync_to_restart = jpeg_resync_to_restart;
    src->base.term_source = JpegMemSrcTerm;
    src->base.bytes_in_buffer = 0;
    src->base.next_input_byte = nullptr;
    src->data = data;
    src->size = data ? size : 0;
    src->position = 0;
    src->startOfFile = true;
}

std::uint8_t* JpegEncodeDib(const BITMAPINFOHEADER* header, const std::uint8_t* bits, std::size_t* outSize,
                            int quality)
{
    if (!header || !bits || !outSize)
        return nullptr;
    *outSize = 0;
    const int bitCount = header->biBitCount;
    if (bitCount != 24 && bitCount != 32)
        return nullptr;
    const std::int64_t width = header->biWidth;
    const std::int64_t height = header->biHeight < 0 ? -static_cast<std::int64_t>(header->biHeight) : header->biHeight;
    if (width <= 0 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION ||
        !dib::FitsCap(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), bitCount))
        return nullptr;
    const bool topDown = header->biHeight < 0;
    const std::uint64_t stride = dib::Stride(static_cast<std::uint64_t>(width), bitCount);
    const int bytesPerPixel = bitCount / 8;

    jpeg_compress_struct cinfo;
    ErrorManager err;
    // Reached through their addresses by the destination manager, so they stay in memory across
    // the jump back from the error exit.
    struct {
        std::uint8_t* out = nullptr;
        std::size_t outLen = 0;
        std::uint8_t* row = nullptr;
    } state;

    InstallErrorManager(reinterpret_cast<j_common_ptr>(&cinfo), &err);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(state.row);
        std::free(state.out);
        return nullptr;
    }
    jpeg_create_compress(&cinfo);
    cinfo.mem->max_memory_to_use = kMaxLibraryMemory;
    JpegSetMemDest(&cinfo, &state.out, &state.outLen);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    if (quality < 101)
        jpeg_set_quality(&cinfo, quality, TRUE);

    state.row = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(width) * 3));
    if (!state.row) {
        jpeg_destroy_compress(&cinfo);
        return nullptr;
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The picture's top row first: the first row in memory of a top-down DIB, the last of a
        // bottom-up one.
        const std::uint64_t memoryRow = topDown ? cinfo.next_scanline : static_cast<std::uint64_t>(height) - 1 - cinfo.next_scanline;
        const std::uint8_t* in = bits + memoryRow * stride;
        std::uint8_t* rgb = state.row;
        for (std::int64_t x = 0; x < width; ++x, in += bytesPerPixel, rgb += 3) {
            rgb[0] = in[2];
            rgb[1] = in[1];
            rgb[2] = in[0];
        }
        JSAMPROW rows[1] = {state.row};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::free(state.row);
    *outSize = state.outLen;
    return state.out;
}

std::uint8_t* JpegDecodeDib(const std::uint8_t* data, std::size_t size, BITMAPINFOHEADER* header, int bitCount,
                            bool topDown, std::int64_t limit)
{
    if (!data || size == 0 || !header)
        return nullptr;
    if (bitCount != 16 && bitCount != 24 && bitCount != 32)
        return nullptr;

    jpeg_decompress_struct cinfo;
    ErrorManager err;
    std::uint8_t* volatile pixels = nullptr;

    InstallErrorManager(reinterpret_cast<j_common_ptr>(&cinfo), &err);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::free(pixels);
        return nullptr;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kMaxLibraryMemory;
    JpegSetMemSrc(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    // Grey pictures stay one component and are spread over blue, green and red below.
    cinfo.out_color_space = cinfo.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_calc_output_dimensions(&cinfo);

    const std::uint64_t width = cinfo.output_width;
    const std::uint64_t height = cinfo.output_height;
    const std::uint64_t stride = dib::Stride(width, static_cast<unsigned>(bitCount));
    const std::uint64_t imageBytes = stride * height;
    // Refused before the library or this glue takes any pixel memory.
    if (!dib::FitsCap(width, height, static_cast<unsigned>(bitCount)) ||
        (limit != kJpegNoLimit && (limit < 0 || imageBytes > static_cast<std::uint64_t>(limit)))) {
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }

    jpeg_start_decompress(&cinfo);
    const int components = cinfo.output_components;
    if (components != 1 && components != 3)
        ERREXIT(&cinfo, JERR_BAD_J_COLORSPACE);

    *header = dib::InfoHeader(width, height, static_cast<unsigned>(bitCount), topDown);

    pixels = static_cast<std::uint8_t*>(std::malloc(imageBytes));
    if (!pixels)
        ERREXIT(&cinfo, JERR_OUT_OF_MEMORY);
    // The row buffer comes from the library's image pool and goes with the decompressor.
    JSAMPARRAY buffer = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                    static_cast<JDIMENSION>(width * components), 1);
    const int bytesPerPixel = bitCount / 8;
    while (cinfo.output_scanline < cinfo.output_height) {
        const std::uint64_t y = cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, buffer, 1);
        std::uint8_t* out = pixels + (topDown ? y : height - 1 - y) * stride;
        const JSAMPLE* in = buffer[0];
        for (std::uint64_t x = 0; x < width; ++x, out += bytesPerPixel) {
            if (components == 1) {
                PutPixel(out, bitCount, in[x], in[x], in[x]);
            } else {
                PutPixel(out, bitCount, in[x * 3], in[x * 3 + 1], in[x * 3 + 2]);
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return pixels;
}
