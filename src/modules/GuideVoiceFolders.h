#pragma once
// The recorded guidance voices: folders under the data folder's Wav (kind 3), then under the user
// data's MyVoice (kind 4), at most 21 in all, in the order found; and the random voice's draw.

#include "platform/Types.h"

#include <random>
#include <string>
#include <vector>

struct VoiceFolder {
    std::u16string name;
    BYTE kind; // 3 Wav, 4 MyVoice
};

class GuideVoiceFolders {
public:
    static constexpr int kMaxFolders = 21;
    static constexpr int kMaxNameUnits = 31; // a name must fit the settings' 32-unit slot
    static constexpr int kMaxDraws = 1000;

    // Lists the folders; names longer than 31 units are skipped (logged).
    void Load(const char16_t* dataFolder, const char16_t* userDataFolder);
    // A folder other than "." and ".." under MyVoice or Wav.
    static bool HasAny(const char16_t* dataFolder, const char16_t* userDataFolder);
    // The kind of the folder of that name, 0 when it is not listed.
    BYTE KindOf(const char16_t* name) const;
    // Draws a random voice into the voice block of the guide set in use: VoiceName and the folder
    // byte (76: 0 MyVoice, 1 Wav, 2 the standard voice). Nothing with no folders.
    void PickRandom(BYTE* voiceBlock);

    std::vector<VoiceFolder> m_Folders;
    // Seeded once: draws within one tick must not repeat.
    static std::minstd_rand& Generator();
};
