#pragma once
// The active guide set's settings the guidance display reads, and small stage helpers of the
// scene "MapMenu".

#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "mug/MugStage.h"

namespace guide {

inline int Mode()
{
    return g_Profile.GetU32(PS_GUIDE, GUIDE_MODE) ? 1 : 0;
}
inline bool TbtMode() { return g_Profile.VoiceBlock(Mode())[VOICE_TBT_MODE] != 0; }
inline BYTE DistanceBase() { return g_Profile.VoiceBlock(Mode())[VOICE_DISTANCE_SHOWN]; }
inline bool AlwaysRealPicture() { return g_Profile.ItemBlock(Mode())[8] != 0; }

inline constexpr const char16_t* kScene = u"MapMenu";
inline void Show(int group, int object, bool on) { g_MugStage.SetObjectVisible(kScene, group, object, on ? 1 : 0); }
inline void ShowRange(int group, int first, int last, bool on)
{
    g_MugStage.SetObjectRangeVisible(kScene, group, first, last, on ? 1 : 0);
}
inline bool Visible(int group, int object) { return g_MugStage.IsObjectVisible(kScene, group, object) != 0; }
inline bool GroupVisible(int group) { return g_MugStage.IsGroupVisible(kScene, group) != 0; }
inline void Frame(int group, int object, int frame)
{
    g_MugStage.SetObjectImageIndex(kScene, group, object, static_cast<BYTE>(frame));
}
inline void SetText(int group, int object, const char16_t* text) { g_MugStage.SetObjectText(kScene, group, object, text); }
inline RECT Rect(int group, int object)
{
    RECT r{};
    g_MugStage.GetObjectRect(kScene, group, object, &r);
    return r;
}
inline void SetRect(int group, int object, const RECT& r)
{
    g_MugStage.SetObjectRect(kScene, group, object, r.left, r.top, r.right, r.bottom);
}

} // namespace guide
