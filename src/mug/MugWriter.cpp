#include "mug/MugWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "mug/MugFormat.h"
#include "mug/MugPicturePool.h"
#include "platform/HostFile.h"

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

// Where the pictures of the set's compilations lie in the pool: a position and size per resource,
// then per image object with a picture of its own, in file order.
struct PictureSlots {
    std::vector<DWORD> offsets;
    std::vector<DWORD> sizes;
    std::size_t next = 0;
};

bool WriteGroups(Out& o, PictureSlots& slots, const MugSceneDesc& scene, std::string* error)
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
        for (const MugObjectDesc& d : g.objects) {
            DWORD offset = 0, size = 0;
            if (d.type == MugFormat::kTypeImage) {
                offset = slots.offsets[slots.next];
                size = slots.sizes[slots.next];
                ++slots.next;
            }
            if (!WriteEntry(o, d, offset, size, error))
                return false;
        }
    }
    return true;
}

// Every image object's picture, in file order.
std::vector<const MugObjectDesc*> ImageObjects(const MugFileDesc& desc)
{
    std::vector<const MugObjectDesc*> out;
    for (const MugSceneDesc& s : desc.scenes)
        for (const MugGroupDesc& g : s.groups)
            for (const MugObjectDesc& d : g.objects)
                if (d.type == MugFormat::kTypeImage)
                    out.push_back(&d);
    return out;
}

// Stores the pictures of every compilation in the pool: the resources' first, then the objects'.
bool FillPool(const std::vector<const MugFileDesc*>& set, MugPicturePool& pool, PictureSlots& slots,
              std::string* error)
{
    const MugFileDesc& first = *set[0];
    std::vector<std::vector<const MugObjectDesc*>> objects;
    for (const MugFileDesc* d : set) {
        objects.push_back(ImageObjects(*d));
        if (d->resources.size() != first.resources.size() || objects.back().size() != objects[0].size())
            return Fail(error, "the compilations do not hold the same pictures");
    }
    std::vector<const std::vector<std::uint8_t>*> pictures(set.size());
    auto add = [&](bool texture) {
        DWORD offset = 0, size = 0;
        if (!pool.Add(pictures, texture, &offset, &size, error))
            return false;
        slots.offsets.push_back(offset);
        slots.sizes.push_back(size);
        return true;
    };
    for (std::size_t i = 0; i < first.resources.size(); ++i) {
        for (std::size_t c = 0; c < set.size(); ++c)
            pictures[c] = &set[c]->resources[i].data;
        if (!add(first.resources[i].type == 1))
            return false;
    }
    for (std::size_t i = 0; i < objects[0].size(); ++i) {
        for (std::size_t c = 0; c < set.size(); ++c)
            pictures[c] = &objects[c][i]->image;
        if (!add(objects[0][i]->imageKind == 1))
            return false;
    }
    return true;
}

// One compilation's file with the pictures where the slots say.
std::vector<std::uint8_t> BuildOne(const MugFileDesc& desc, PictureSlots slots, const std::vector<std::uint8_t>& pool,
                                   std::string* error)
{
    if (desc.scenes.size() > 255) {
        Fail(error, "more than 255 scenes");
        return {};
    }
    Out o;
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
    // The objects' pictures follow the resources' in the slots.
    slots.next = desc.resources.size();
    for (std::size_t i = 0; i < desc.scenes.size(); ++i) {
        o.Patch32(groupPosAt[i], static_cast<DWORD>(o.bytes.size()));
        if (!WriteGroups(o, slots, desc.scenes[i], error))
            return {};
    }

    o.Patch32(tableAt, static_cast<DWORD>(o.bytes.size()));
    for (std::size_t i = 0; i < desc.resources.size(); ++i) {
        const MugResourceDesc& r = desc.resources[i];
        if (r.name.size() > 255) {
            Fail(error, "resource name longer than 255 units");
            return {};
        }
        o.U32(r.id);
        o.U8(r.name.size());
        o.Units(r.name);
        o.U32(slots.offsets[i]);
        o.U32(slots.sizes[i]);
        o.U8(r.type);
        o.U8(r.frameCount);
    }
    // One pool for the resources' and the objects' pictures: both bases point at it.
    o.Patch32(dataBaseAt, static_cast<DWORD>(o.bytes.size()));
    o.Patch32(imageBaseAt, static_cast<DWORD>(o.bytes.size()));
    o.Append(pool);
    return std::move(o.bytes);
}

} // namespace

std::vector<std::uint8_t> MugWriter::Build(const MugFileDesc& desc, std::string* error)
{
    std::vector<std::vector<std::uint8_t>> files = BuildSet({&desc}, error);
    return files.empty() ? std::vector<std::uint8_t>() : std::move(files[0]);
}

std::vector<std::vector<std::uint8_t>> MugWriter::BuildSet(const std::vector<const MugFileDesc*>& set,
                                                           std::string* error)
{
    if (set.empty()) {
        Fail(error, "no compilation to write");
        return {};
    }
    MugPicturePool pool(set.size());
    PictureSlots slots;
    if (!FillPool(set, pool, slots, error))
        return {};
    std::vector<std::vector<std::uint8_t>> files;
    for (std::size_t c = 0; c < set.size(); ++c) {
        files.push_back(BuildOne(*set[c], slots, pool.Bytes(c), error));
        if (files.back().empty())
            return {};
    }
    // The files of a set agree in every byte before the pictures and in their size.
    const std::size_t structure = files[0].size() - pool.Bytes(0).size();
    for (std::size_t c = 1; c < files.size(); ++c)
        if (files[c].size() != files[0].size() ||
            !std::equal(files[0].begin(), files[0].begin() + static_cast<std::ptrdiff_t>(structure), files[c].begin())) {
            Fail(error, "the compilations differ in more than their pictures");
            return {};
        }
    return files;
}

bool MugWriter::WriteFile(const MugFileDesc& desc, const std::string& hostPath, std::string* error)
{
    return WriteFiles({&desc}, {hostPath}, error);
}

bool MugWriter::WriteFiles(const std::vector<const MugFileDesc*>& set, const std::vector<std::string>& hostPaths,
                           std::string* error)
{
    if (set.size() != hostPaths.size())
        return Fail(error, "a path for every compilation");
    const std::vector<std::vector<std::uint8_t>> files = BuildSet(set, error);
    if (files.empty())
        return false;
    for (std::size_t c = 0; c < files.size(); ++c) {
        // A FIFO or a device under the name is refused, not waited on.
        const int fd = OpenRegularFile(hostPaths[c], O_WRONLY | O_CREAT | O_TRUNC);
        if (fd < 0)
            return Fail(error, "cannot create " + hostPaths[c]);
        std::size_t done = 0;
        while (done < files[c].size()) {
            const ssize_t n = ::write(fd, files[c].data() + done, files[c].size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        bool ok = done == files[c].size();
        ok = ::close(fd) == 0 && ok;
        if (!ok)
            return Fail(error, "cannot write " + hostPaths[c]);
    }
    return true;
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
