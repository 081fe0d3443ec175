#pragma once
// The user-point store of a MyPoint folder: one file per group, "<folder>\<group>.mgf".
//
// A group file is a demo container (engines/common/DemoFile.h) of kind "UPG1" with the section
// "UPNT": one 108-byte record per point, the first 108 bytes of the point record the engine hands
// out (u32 id within the group at 0, i32 lon at 4, i32 lat at 8, symbol at 12, byte 13, phone at
// 18..23, memo length at 35, picture size at 36, third size at 40, name [32] at 44). Readers take
// the first 108 bytes of larger records, so a later format may grow them. A point's blocks (its
// memo of "memo length" UTF-16 units without terminator, its picture and its third block, of the
// sizes its record gives) follow one another, point by point, in the optional section "UPBL" of
// 1-byte records; a file whose blocks do not add up to that section exactly is refused (the
// record's sizes then cannot be trusted). Files without the section have no blocks.
//
// The groups "기본" and "사용자카메라" always exist (made when missing). Ids are unique within a
// group (a new point gets the group's highest id + 1); the store holds at most kMaxPoints points.
// Every file is written through a temporary file that replaces it in one step. A change of two
// files (a point moved to another group, a group renamed) is written whole or not at all: the new
// contents lie beside their files as "<group>.mgf.next" until a journal "MyPoint.mgj" naming the
// steps (and their check) is written; then the steps are made and the journal removed. A load
// finishes a journal it finds and removes .next files without one; a journal whose check fails is
// left as it is, and nothing in the folder is written while it stays: no group is written,
// deleted or kept aside.
//
// Older stores are split into group files when the folder is loaded: "UserPoint.mgf" (the
// single-file store: "UPT1", u32 count, then per point a group name [16] and its 108 bytes) is
// renamed "UserPoint.mgf.old" afterwards, a starting list "MyPoint.dat" (a demo container "UPT1"
// with "UPNT" records) "MyPoint.dat.old". Their points of the groups "우리집", "회사" and "관심지"
// become points of "기본" with the symbol 0, 1 or 2; points of a group without a usable file name
// go to "기본"; no point is dropped. A group file that is damaged is kept aside as
// "<group>.mgf.bad" and the group starts empty. A group file that is there but cannot be read at
// all (a folder, a FIFO, a socket, a link loop, a read error of a worn card) is left as it is: the
// group is not listed, and nothing is added to it or written in its place (not even for a reserved
// group) while the store lives. An older store that cannot be read stays where it is, untouched.

#include <cstdint>
#include <string>
#include <vector>

class UserPointStore {
public:
    static constexpr std::size_t kRecordBytes = 108;
    static constexpr std::size_t kMaxPoints = 2000;
    static constexpr const char16_t* kDefaultGroup = u"기본";
    static constexpr const char16_t* kCameraGroup = u"사용자카메라";

    static constexpr std::size_t kMaxGroups = 2000;

    struct Point {
        std::u16string group;
        std::uint8_t bytes[kRecordBytes];
        // The memo (UTF-16 units as bytes, no terminator), the picture and the third block.
        std::vector<std::uint8_t> blocks[3];
    };
    // The sizes in bytes of a record's three blocks (memo length * 2, picture size, third size).
    static std::size_t BlockSize(const std::uint8_t* bytes, int block);

    // folder: the device path of the MyPoint folder.
    explicit UserPointStore(std::u16string folder) : m_folder(std::move(folder)) {}

    // Reads the folder: splits an older store, makes the reserved groups, reads every group file.
    void Load();
    // The groups in order: "기본", "사용자카메라", then the others by their UTF-16 units.
    std::vector<std::u16string> Groups() const;
    // Every point, group by group in the order of Groups(), each group's points in file order.
    std::vector<Point> Points() const;
    std::size_t Count() const;

    // Stores a point in the group named (made when missing) with a new id, whatever the group's
    // name: a group named like a special place ("우리집", "회사", "관심지") is a group like any
    // other here (only the older stores' are filed in "기본"). The new id, or 0 when the group name cannot be
    // a file name, the store is full or the file could not be written (then nothing changed).
    // blocks: the memo, picture and third block of the record's sizes (null: none).
    std::uint32_t Add(const std::u16string& group, const std::uint8_t* bytes,
                      const void* const* blocks = nullptr);

    // Group operations; each answers true when done and written. A new group must be a usable
    // file name, not exist yet and fit the kMaxGroups limit; the reserved groups are never renamed
    // or deleted; a rename writes the new file and removes the old one together (see MovePoint).
    bool AddGroup(const std::u16string& name);
    bool RenameGroup(const std::u16string& from, const std::u16string& to);
    bool DeleteGroup(const std::u16string& name);
    // A point of a group by its id, or null.
    const Point* FindPoint(const std::u16string& group, std::uint32_t id) const;
    // Replaces a point's record from offset 4 on (its id stays) and its blocks: a block pointer
    // that is null keeps the stored block when the record's size still matches it, else empties it.
    bool UpdatePoint(const std::u16string& group, std::uint32_t id, const std::uint8_t* bytes,
                     const void* const* blocks);
    bool DeletePoint(const std::u16string& group, std::uint32_t id);
    // Moves a point of a group (by its id) to another group (made when missing) with the record and
    // blocks given, as Add stores them: the new id, or 0 when nothing changed. Both files are
    // written or neither, even across a power cut.
    std::uint32_t MovePoint(const std::u16string& from, std::uint32_t id, const std::u16string& to,
                            const std::uint8_t* bytes, const void* const* blocks);
    bool HasGroup(const std::u16string& name) const;

    // The symbol of a special name (0 "우리집", 1 "회사", 2 "관심지"), -1 for any other name.
    static int SpecialSymbol(const std::u16string& name);
    // Whether a name can be a group (a file name of at most 15 characters without \ / : * ? " < > |,
    // and not "UserPoint", the older store's own file).
    static bool IsGroupName(const std::u16string& name);
    std::u16string GroupPath(const std::u16string& group) const;

private:
    struct Group {
        std::u16string name;
        std::vector<Point> points;
    };
    Group* Find(const std::u16string& name);
    const Group* Find(const std::u16string& name) const;
    static bool IsReserved(const std::u16string& name);
    Group& FindOrMake(const std::u16string& name);
    bool ReadGroup(const std::u16string& name);
    bool WriteGroup(const Group& group) const;
    static std::vector<std::uint8_t> GroupBytes(const Group& group);
    std::u16string JournalPath() const;
    bool WriteTogether(const std::vector<const Group*>& writes, const std::vector<std::u16string>& removes);
    bool FinishJournal();
    // Splits an older store file into the groups, whole or not at all: true when its points were
    // all written; false (the group files as they were) when one could not be written or the
    // points would pass the limit. A point the group already held is not added again.
    bool Import(const std::vector<Point>& points);
    static bool HeldBefore(const std::vector<Group>& before, const Point& p);
    void SplitOlderStores();
    std::vector<Point> ReadSingleFileStore(bool& readable) const;
    std::vector<Point> ReadStartingList(bool& readable) const;

    // Whether a group's file was there at Load but could not be read (a folder, a FIFO, a read
    // error, a file that could not be kept aside), or the folder could not be listed: then the
    // group is never written in this store's life.
    bool Unreadable(const std::u16string& name) const;

    std::u16string m_folder;
    std::vector<Group> m_groups;
    std::vector<std::u16string> m_unreadable;
    bool m_folderUnreadable = false;
};
