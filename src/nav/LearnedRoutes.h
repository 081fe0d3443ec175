#pragma once
// Learned routes: the trips on which the driver left the planned route, kept with the points where
// they left it, so that the same trip at a similar time of day is planned through those points.
// CLearnedRoutes holds the table (256 records, oldest first, the record in progress last), reads
// and writes the file Korea.gsr, and merges a finished trip into the table.
//
// Korea.gsr (little-endian): a 12-byte header, then the records.
//
//   header   offset size field
//            0      4    u32 42 (written on every save; any value is accepted on reading)
//            4      4    u32 reserved, carried over from the file read last
//            8      4    u32 number of records that follow
//   record   0      4    departure time word: bits 0-2 day of week (0 Sunday), 3-7 hour, 8-12 day,
//                        13-16 month, 17-26 (year + 48) mod 1024, 27-31 kept
//            4      1    bits 0-4 point count (2..20), bits 5-7 time class (0 none, 1..4)
//            5      3    reserved, 0
//            8      240  20 points {i32 lon, i32 lat, u32 flags}: 0 start, 1 goal, 2.. deviation
//                        points in driving order; flag bit 0: the driver left the route by choice
//            248    1    bit 0: saved to the file
//            249    3    reserved, 0
//            252    8    the route's options: two u32 words (word 2 is the kind word)
//
// Reading trusts nothing in the file: the record count is clamped to 256 and to what the file
// holds, and a record claiming more than 20 points is refused (skipped) with a log line. A file
// found damaged is first copied to "Korea_err.gsr" beside it, so what could not be read is not
// lost when the table is saved again. Writing goes through a temporary file and one rename, so a
// failed write never loses the learned routes already on the card.
//
// Locking: the owner (route control) holds its route-point lock around every call, except the end
// of a trip (FinishTrip, MergeAndSave), which takes the owner's lock (ILearnedTableLock) itself
// around each step on the table and releases it while a question is on screen, so that the
// route-search thread is never held up for the up to 30 s the driver takes to answer. A step after
// a question first checks that the record in progress is still the one it asked about.

#include "modules/RouteRecords.h"
#include "platform/Types.h"

#include <cstddef>
#include <cstdint>

inline constexpr int kLearnedMaxRecords = 256;
inline constexpr int kLearnedMaxPoints = 20;
inline constexpr DWORD kLearnedMagic = 42;
inline constexpr DWORD kLearnedHeaderSize = 12;
inline constexpr DWORD kLearnedRecordSize = 260;
// Start and goal within these of each other's (position units) make two records the same trip.
inline constexpr std::int32_t kLearnedLonTolerance = 1000;
inline constexpr std::int32_t kLearnedLatTolerance = 200;

// The records (LearnedRouteHeader, LearnedRouteRecord) are route control's, in modules/RouteRecords.h.
static_assert(sizeof(LearnedRouteHeader) == kLearnedHeaderSize);
static_assert(sizeof(LearnedRouteRecord) == kLearnedRecordSize);
static_assert(offsetof(LearnedRouteRecord, point) == 8);
static_assert(offsetof(LearnedRouteRecord, bySaved) == 248);
static_assert(offsetof(LearnedRouteRecord, option) == 252);

// Record <-> the file's 260 bytes. Decoding refuses (false) a record with more than 20 points.
void EncodeLearnedRecord(const LearnedRouteRecord& record, BYTE* out);
bool DecodeLearnedRecord(const BYTE* in, LearnedRouteRecord* record);

// 4 for no time or a weekend, 1 for 6 to 8 h, 2 for 17 to 19 h, else 3.
int LearnedTimeClass(DWORD timeWord);
// The time word of a local time, bits 27-31 kept from word. 0 (word unchanged) when every field
// from year to second is 0 (no GPS time yet), else 1.
int MakeDepartureTimeWord(const SYSTEMTIME& local, DWORD* word);
// Two kind words agree in bit 2 and in the fields of bits 3-5, 6-7, 8-9 and 10-11.
bool IsSameRouteKind(DWORD a, DWORD b);

// What merging a trip needs of the user interface (a question, a notice, the voice, the menus).
class ILearnedRouteUi {
public:
    virtual ~ILearnedRouteUi() = default;
    // Shows text with title; timeoutMs 0 for the box's own; buttons as MsgBoxDoModal takes them.
    // Returns the answer (1 yes, 2 no, -1 none).
    virtual int Ask(const char16_t* text, const char16_t* title, DWORD timeoutMs, int button1, int button2) = 0;
    virtual void PlayPrompt(const char16_t* prompt) = 0;
    // Closes every menu screen when one is open.
    virtual void CloseMenus() = 0;
};

// The oldest record of a full table, set aside when a trip's record was started in its place: it
// comes back at the front when the trip is given up (nothing learned loses nothing), and is gone for
// good once the trip is saved. The table's owner keeps it with the table.
struct LearnedAside {
    LearnedRouteRecord record{};
    bool held = false;
};

// The lock the table's owner guards it with. The caller of FinishTrip and MergeAndSave must not
// hold it (it is recursive: a lock held outside would stay held through the question).
class ILearnedTableLock {
public:
    virtual ~ILearnedTableLock() = default;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

// Works on a table kept by its owner (route control keeps it with its other route data): the
// header as read or written last, 256 records, the number in use (0..256) and the record set aside.
// Records past the count are zero.
//
// A trip was started since the table was last read or written when the count differs from the
// header's, or when a record was set aside for it (a full table keeps its count).
class CLearnedRoutes {
public:
    // lock: the owner's lock, taken by the end of a trip; null for a table no other thread sees.
    CLearnedRoutes(LearnedRouteHeader& header, LearnedRouteRecord* table, DWORD& count, LearnedAside& aside,
                   ILearnedTableLock* lock = nullptr)
        : m_header(header), m_table(table), m_nCount(count), m_aside(aside), m_lock(lock)
    {
    }

    // Reads the file into the table. A missing file leaves the table as it was. Returns the number
    // of records read (0 for a missing or empty file).
    int Load(const char16_t* path);
    // Writes the header (magic 42, the count) and every record, marking each saved. 1 written.
    int Save(const char16_t* path);
    // Writes the table without the records whose indices are listed (ascending, n of them); the
    // table itself is not changed (the caller loads the file again). 1 written.
    int Rewrite(const char16_t* path, const BYTE* skip, int n);

    // The merge of the record in progress (the last one) with the older ones, then the file and
    // the two prompts (the "SaveSMRT" step of a finished trip).
    void MergeAndSave(const char16_t* path, ILearnedRouteUi& ui);
    // The end of a trip: purge, and by the learning setting (0 none, 1 automatic, 2 asked) drop or
    // merge and save the record in progress.
    void FinishTrip(const char16_t* path, int learn, int learningSetting, ILearnedRouteUi& ui);

    // Starts a record of a trip (2 points). When all 256 are used, the oldest record is set aside
    // for it (a record started earlier on the trip that never left its route gives its slot instead).
    LearnedRouteRecord* StartRecord(LearnedRoutePoint start, LearnedRoutePoint goal, RouteOption option,
                                    DWORD timeWord);
    // Adds a deviation point to the record in progress; false when there is none or it is full.
    bool AddDeviation(LONG lon, LONG lat, bool byChoice);
    // Gives up the record in progress when it has deviation points.
    void DropLearningRecord();
    // Removes record i, moving the later ones down and zeroing the freed slot.
    void Remove(int i);

    int Count() const { return static_cast<int>(m_nCount); }

private:
    // What the merge found before its question: the record in progress and, when an older record
    // of the same trip in the same time class is there, that record and its index (else -1).
    struct MergePlan {
        bool ready = false;
        int sameTrip = -1;
        LearnedRouteRecord latest{};
        LearnedRouteRecord older{};
    };
    class Hold;

    int WriteRecords(const char16_t* path, const BYTE* skip, int n);
    // The steps of the end of a trip that work on the table (locked).
    bool DecideTripEnd(int learn, LearnedRouteRecord* inProgress);
    // expected: the record in progress the caller asked about (null: whichever is last).
    void Merge(const char16_t* path, ILearnedRouteUi& ui, const LearnedRouteRecord* expected);
    MergePlan PrepareMerge(const LearnedRouteRecord* expected);
    bool ApplyMerge(const char16_t* path, const MergePlan& plan, int answer);
    void DropIfStill(const LearnedRouteRecord& inProgress);
    bool IsInProgress(const LearnedRouteRecord& record) const;
    // A trip started since the last read or write (see above).
    bool TripStarted() const { return m_header.dwCount != m_nCount || m_aside.held; }
    // The record set aside back at the front when there is room for it again.
    void PutAsideBack();

    LearnedRouteHeader& m_header;
    LearnedRouteRecord* m_table;
    DWORD& m_nCount;
    LearnedAside& m_aside;
    ILearnedTableLock* m_lock;
};

// A table of its own with its view (tests, tools).
struct LearnedRouteStore {
    LearnedRouteHeader header{};
    LearnedRouteRecord table[kLearnedMaxRecords]{};
    DWORD count = 0;
    LearnedAside aside;
    CLearnedRoutes routes{header, table, count, aside};
};
