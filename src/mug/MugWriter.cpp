#include "mug/MugWriter.h"

#include <algorithm>
#include <cstdio>

#include "mug/MugFormat.h"

namespace {

class Out {
public:
    std::vector<std::uint8_t> bytes;
    void U8(unsigned v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
    void U16(unsigned v)
    {
        U8(v & 0xFF);
        U8((v >> 8) & 0xFF);
    }
    void U32(DWORD v)
    {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void Zero(std::size_t n) { bytes.insert(bytes.end(), n, 0); }
    void Units(const std::u16string& s)
    {
        for (char16_t c : s)
            U16(c);
    }
    // A 60-byte name field: at most 29 units and a terminator, the rest zero.
    void Name(const std::u16string& s)
    {
        std::size_t n = std::min<std::size_t>(s.size(), MugFormat::kNameUnits - 1);
        Units(s.substr(0, n));
        Zero(MugFormat::kNameBytes - 2 * n);
    }
    void Patch32(std::size_t at, DWORD v)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    void Append(const std::vector<std::uint8_t>& v) { bytes.insert(bytes.end(), v.begin(), v.end()); }
};

bool Fail(std::string* error, const std::string& message)
{
    if (error)
        *error = message;
    return false;
}

void WriteCommon(Out& o, const MugObjectDesc& d)
{
    o.Name(d.name);
    o.U8(d.number);
    o.U8(d.text.size());
    o.Units(d.text);
    o.U8(d.transparent);
    o.U8(d.opacity);
    for (WORD v : d.userValue)
        o.U16(v);
    o.U8(d.behavior);
    for (BYTE b : d.stateTable)
        o.U8(b);
    o.U8(d.fps);
    o.U8(d.mirrorable);
    o.U8(d.hitEdges);
    o.U8(d.hitMargin);
    o.U8(d.tag);
    o.Zero(3 + MugFormat::kObjectReserved);
}

void WriteRect(Out& o, const MugObjectDesc& d)
{
    o.U16(d.left);
    o.U16(d.top);
    o.U16(d.right);
    o.U16(d.bottom);
}

// Writes one object entry; an image record points at dataOffset and dataSize.
bool WriteEntry(Out& o, const MugObjectDesc& d, DWORD dataOffset, DWORD dataSize, std::string* error)
{
    o.U8(d.type);
    if (d.type != MugFormat::kTypeImage && d.type != MugFormat::kTypeButton && d.type != MugFormat::kTypePolygon)
        return true;
    if (d.text.size() > 255)
        return Fail(error, "text of object longer than 255 units");
    WriteCommon(o, d);
    if (d.type == MugFormat::kTypeButton) {
        o.U8(d.borderWidth);
        o.U32(d.borderColor);
        o.U32(d.fillColor);
        o.U8(d.filled);
        o.U8(0);
        WriteRect(o, d);
        o.Zero(4);
    } else if (d.type == MugFormat::kTypePolygon) {
        if (d.points.size() > 255)
            return Fail(error, "polygon with more than 255 points");
        o.U8(d.borderWidth);
        o.U32(d.borderColor);
        o.U32(d.fillColor);
        o.U8(d.filled);
        o.U8(d.points.size());
        for (const MugPointDesc& p : d.points) {
            o.U16(p.x);
            o.U16(p.y);
        }
        WriteRect(o, d);
        o.Zero(4);
    } else {
        if (d.fileName.size() > 255)
            return Fail(error, "image file name longer than 255 units");
        WriteRect(o, d);
        o.U16(d.frameWidth);
        o.U16(d.frameHeight);
        o.U8(d.frameCount);
        for (BYTE b : d.stateFrames)
            o.U8(b);
        o.U8(d.fileName.size());
        o.Units(d.fileName);
        o.U32(dataOffset);
        o.U32(dataSize);
        o.U8(d.imageKind);
        o.U8(d.noMirror);
        o.U16(d.textOffsetX);
        o.U16(d.textOffsetY);
        o.Zero(4);
    }
    return true;
}

// Writes one object entry; the object's own image goes to the image area.
bool WriteObject(Out& o, Out& images, const MugObjectDesc& d, std::string* error)
{
    const DWORD offset = d.image.empty() ? 0 : static_cast<DWORD>(images.bytes.size());
    if (!WriteEntry(o, d, offset, static_cast<DWORD>(d.image.size()), error))
        return false;
    if (d.type == MugFormat::kTypeImage)
        images.Append(d.image);
    return true;
}

bool WriteGroups(Out& o, Out& images, const MugSceneDesc& scene, std::string* error)
{
    for (const MugGroupDesc& g : scene.groups) {
        if (g.objects.size() > 255)
            return Fail(error, "group with more than 255 object entries");
        o.Name(g.name);
        o.U8(g.number);
        o.U8(g.objects.size());
        o.U8(g.fixed);
        o.U8(g.kind);
        o.U8(g.listType);
        o.U8(g.rows);
        o.U8(g.columns);
        o.U8(g.gapObjects);
        o.Zero(4 + MugFormat::kGroupReserved);
        for (const MugObjectDesc& d : g.objects)
            if (!WriteObject(o, images, d, error))
                return false;
    }
    return true;
}

} // namespace

std::vector<std::uint8_t> MugWriter::Build(const MugFileDesc& desc, std::string* error)
{
    if (desc.scenes.size() > 255) {
        Fail(error, "more than 255 scenes");
        return {};
    }
    Out o;
    Out images;
    o.U32(desc.version);
    o.U32(0);
    o.U16(desc.screenWidth);
    o.U16(desc.screenHeight);
    o.U8(desc.scenes.size());
    o.Zero(3);
    const std::size_t imageBaseAt = o.bytes.size();
    o.U32(0); // object image base, patched
    o.U32(0);
    const std::size_t tableAt = o.bytes.size();
    o.U32(0); // resource table offset, patched
    o.U32(static_cast<DWORD>(desc.resources.size()));
    const std::size_t dataBaseAt = o.bytes.size();
    o.U32(0); // resource data base, patched
    o.Zero(32);

    std::vector<std::size_t> groupPosAt;
    for (const MugSceneDesc& s : desc.scenes) {
        if (s.groups.size() > 255) {
            Fail(error, "scene with more than 255 groups");
            return {};
        }
        o.Name(s.name);
        o.U8(s.reserved);
        o.U8(s.groups.size());
        groupPosAt.push_back(o.bytes.size());
        o.U32(0);
        o.Zero(8);
    }
    for (std::size_t i = 0; i < desc.scenes.size(); ++i) {
        o.Patch32(groupPosAt[i], static_cast<DWORD>(o.bytes.size()));
        if (!WriteGroups(o, images, desc.scenes[i], error))
            return {};
    }

    o.Patch32(tableAt, static_cast<DWORD>(o.bytes.size()));
    DWORD dataOffset = 0;
    for (const MugResourceDesc& r : desc.resources) {
        if (r.name.size() > 255) {
            Fail(error, "resource name longer than 255 units");
            return {};
        }
        o.U32(r.id);
        o.U8(r.name.size());
        o.Units(r.name);
        o.U32(dataOffset);
        o.U32(static_cast<DWORD>(r.data.size()));
        o.U8(r.type);
        o.U8(r.frameCount);
        dataOffset += static_cast<DWORD>(r.data.size());
    }
    o.Patch32(dataBaseAt, static_cast<DWORD>(o.bytes.size()));
    for (const MugResourceDesc& r : desc.resources)
        o.Append(r.data);
    o.Patch32(imageBaseAt, static_cast<DWORD>(o.bytes.size()));
    o.Append(images.bytes);
    return std::move(o.bytes);
}

bool MugWriter::WriteFile(const MugFileDesc& desc, const std::string& hostPath, std::string* error)
{
    std::vector<std::uint8_t> bytes = Build(desc, error);
    if (bytes.empty())
        return false;
    std::FILE* f = std::fopen(hostPath.c_str(), "wb");
    if (!f)
        return Fail(error, "cannot create " + hostPath);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    return ok ? true : Fail(error, "cannot write " + hostPath);
}

void MugWriter::SortResources(MugFileDesc& desc)
{
    std::stable_sort(desc.resources.begin(), desc.resources.end(),
                     [](const MugResourceDesc& a, const MugResourceDesc& b) { return a.name < b.name; });
}

std::vector<std::uint8_t> MugWriter::ObjectEntry(const MugObjectDesc& desc, DWORD dataOffset, DWORD dataSize,
                                                 std::string* error)
{
    Out o;
    if (!WriteEntry(o, desc, dataOffset, dataSize, error))
        return {};
    return o.bytes;
}
