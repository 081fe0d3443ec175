#include "modules/GuideVoiceFolders.h"

#include "base/DebugLog.h"
#include "base/ProfileLayout.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

#include <cstring>

namespace {

constexpr DWORD kVoiceFolderByte = 76;
constexpr BYTE kFolderMyVoice = 0;
constexpr BYTE kFolderWav = 1;
constexpr BYTE kFolderStandard = 2;

template <typename Fn>
void ForEachFolder(const std::u16string& pattern, Fn fn)
{
    WIN32_FIND_DATA data{};
    HANDLE find = FindFirstFile(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && u16cmp(data.cFileName, u".") != 0 &&
            u16cmp(data.cFileName, u"..") != 0 && !fn(data.cFileName))
            break;
    } while (FindNextFile(find, &data));
    FindClose(find);
}

} // namespace

std::minstd_rand& GuideVoiceFolders::Generator()
{
    static std::minstd_rand generator(GetTickCount() | 1u);
    return generator;
}

void GuideVoiceFolders::Load(const char16_t* dataFolder, const char16_t* userDataFolder)
{
    m_Folders.clear();
    auto add = [this](BYTE kind) {
        return [this, kind](const char16_t* name) {
            if (u16len(name) > static_cast<std::size_t>(kMaxNameUnits)) {
                DebugLog(u"{OptionGuide} voice folder name too long, skipped: %s\n", name);
                return true;
            }
            m_Folders.push_back({name, kind});
            return m_Folders.size() < static_cast<std::size_t>(kMaxFolders);
        };
    };
    ForEachFolder(u16format(u"%s\\Wav\\*.*", dataFolder), add(3));
    if (m_Folders.size() < static_cast<std::size_t>(kMaxFolders))
        ForEachFolder(u16format(u"%s\\MyVoice\\*.*", userDataFolder), add(4));
}

bool GuideVoiceFolders::HasAny(const char16_t* dataFolder, const char16_t* userDataFolder)
{
    bool any = false;
    auto found = [&any](const char16_t*) {
        any = true;
        return false;
    };
    ForEachFolder(u16format(u"%s\\MyVoice\\*.*", userDataFolder), found);
    if (!any)
        ForEachFolder(u16format(u"%s\\Wav\\*.*", dataFolder), found);
    return any;
}

BYTE GuideVoiceFolders::KindOf(const char16_t* name) const
{
    for (const VoiceFolder& f : m_Folders)
        if (f.name == name)
            return f.kind;
    return 0;
}

void GuideVoiceFolders::PickRandom(BYTE* block)
{
    if (m_Folders.empty() || !block)
        return;
    const int count = static_cast<int>(m_Folders.size());
    char16_t name[kVoiceNameUnits + 1] = {};
    std::memcpy(name, block + VOICE_NAME, kVoiceNameUnits * sizeof(char16_t));
    int outcomes = count;
    int current = count; // the standard voice
    if (block[kVoiceFolderByte] != kFolderStandard) {
        outcomes = count + 1;
        current = -1;
        for (int i = 0; i < count; ++i)
            if (m_Folders[i].name == name)
                current = i;
    }
    int r = 0;
    for (int draws = 0; draws < kMaxDraws; ++draws) {
        r = static_cast<int>(Generator()() % static_cast<unsigned>(outcomes));
        if (r != current)
            break;
    }
    if (r < count) {
        char16_t slot[kVoiceNameUnits] = {};
        u16cpy(slot, kVoiceNameUnits, m_Folders[r].name.c_str());
        std::memcpy(block + VOICE_NAME, slot, sizeof slot);
        block[kVoiceFolderByte] = m_Folders[r].kind == 3 ? kFolderWav : kFolderMyVoice;
    } else {
        block[kVoiceFolderByte] = kFolderStandard;
    }
}
