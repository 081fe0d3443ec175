#include "platform/IpcFrame.h"

#include <cstring>

namespace {

void Put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put64(std::uint8_t* p, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint16_t Get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Get32(const std::uint8_t* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}
std::uint64_t Get64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Every kind the decoder accepts, with the largest payload it may carry.
struct KindInfo {
    IpcFrame::Kind kind;
    std::uint32_t maxPayload;
};
constexpr KindInfo kKinds[] = {
    {IpcFrame::Kind::Post, 0},
    {IpcFrame::Kind::CopyData, IpcFrame::kMaxPayload},
    {IpcFrame::Kind::Result, 0},
    {IpcFrame::Kind::Window, 64 * 1024},
};

const KindInfo* FindKind(std::uint16_t raw) {
    for (const KindInfo& k : kKinds)
        if (static_cast<std::uint16_t>(k.kind) == raw) return &k;
    return nullptr;
}

} // namespace

std::uint32_t IpcFrame::MaxPayload(Kind kind) {
    const KindInfo* k = FindKind(static_cast<std::uint16_t>(kind));
    return k ? k->maxPayload : 0;
}

std::vector<std::uint8_t> IpcFrame::Encode() const { return Encode(payload.data(), payload.size()); }

std::vector<std::uint8_t> IpcFrame::Encode(const std::uint8_t* payloadData, std::size_t payloadSize) const {
    std::vector<std::uint8_t> out(kHeaderSize + payloadSize);
    std::uint8_t* p = out.data();
    Put32(p + 0, kMagic);
    Put16(p + 4, kVersion);
    Put16(p + 6, static_cast<std::uint16_t>(kind));
    Put32(p + 8, message);
    Put32(p + 12, static_cast<std::uint32_t>(payloadSize));
    Put64(p + 16, wParam);
    Put64(p + 24, static_cast<std::uint64_t>(lParam));
    Put64(p + 32, dwData);
    if (payloadSize > 0) std::memcpy(p + kHeaderSize, payloadData, payloadSize);
    return out;
}

IpcFrame::Status IpcFrame::DecodeHeader(const std::uint8_t* data, std::size_t size, IpcFrame& out,
                                        std::uint32_t& payloadLen) {
    payloadLen = 0;
    if (data == nullptr || size < kHeaderSize) return Status::Short;
    if (Get32(data) != kMagic) return Status::BadMagic;
    if (Get16(data + 4) != kVersion) return Status::BadVersion;
    const KindInfo* kind = FindKind(Get16(data + 6));
    if (kind == nullptr) return Status::BadKind;
    const std::uint32_t len = Get32(data + 12);
    if (len > kind->maxPayload) return Status::TooLarge;
    out.kind = kind->kind;
    out.message = Get32(data + 8);
    out.wParam = Get64(data + 16);
    out.lParam = static_cast<std::int64_t>(Get64(data + 24));
    out.dwData = Get64(data + 32);
    out.payload.clear();
    payloadLen = len;
    return Status::Ok;
}

IpcFrame::Status IpcFrame::Decode(const std::uint8_t* data, std::size_t size, IpcFrame& out) {
    std::uint32_t len = 0;
    IpcFrame frame;
    const Status st = DecodeHeader(data, size, frame, len);
    if (st != Status::Ok) return st;
    if (size - kHeaderSize != len) return size - kHeaderSize < len ? Status::Short : Status::LengthMismatch;
    frame.payload.assign(data + kHeaderSize, data + kHeaderSize + len);
    out = std::move(frame);
    return Status::Ok;
}

const char* IpcFrame::StatusText(Status status) {
    switch (status) {
    case Status::Ok: return "ok";
    case Status::Short: return "short frame";
    case Status::BadMagic: return "not a frame (bad magic)";
    case Status::BadVersion: return "unknown version";
    case Status::BadKind: return "unknown kind";
    case Status::TooLarge: return "payload over the cap";
    case Status::LengthMismatch: return "length does not match the frame";
    }
    return "?";
}

std::vector<std::uint8_t> IpcFrame::EncodeWindowInfo(const std::u16string& className,
                                                     const std::u16string& title) {
    std::vector<std::uint8_t> out(4 + 2 * (className.size() + title.size()));
    Put32(out.data(), static_cast<std::uint32_t>(className.size()));
    std::size_t at = 4;
    for (const std::u16string* s : {&className, &title})
        for (char16_t c : *s) {
            Put16(out.data() + at, static_cast<std::uint16_t>(c));
            at += 2;
        }
    return out;
}

bool IpcFrame::DecodeWindowInfo(const std::vector<std::uint8_t>& payload, std::u16string& className,
                                std::u16string& title) {
    if (payload.size() < 4 || payload.size() % 2 != 0) return false;
    const std::uint64_t classUnits = Get32(payload.data());
    const std::size_t units = (payload.size() - 4) / 2;
    if (classUnits > units) return false;
    className.clear();
    title.clear();
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t c = static_cast<char16_t>(Get16(payload.data() + 4 + 2 * i));
        (i < classUnits ? className : title).push_back(c);
    }
    return true;
}
