// The guidance engine's copy of the user's guidance settings: the whole set of the active guide
// mode handed over at start-up and whenever the guide mode changes.
#include "app/CMainFrame.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/LivingMapConst.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"

#include <iterator>

namespace {

// How an option's value comes out of the Guide section. Offsets are those of mode 0; the byte of
// mode 1 lies 100 bytes further for offsets below 200, 40 bytes further from 200 on.
enum class From : BYTE {
    Byte,         // the byte as it is
    Hundreds,     // the byte x 100 (metres)
    MobileCamera, // 0 -> 0, 2 -> 1, 1 -> 1 by day and 0 at night, others send nothing
    ChildZone,    // byte 367 at night, byte 366 by day
    DistanceCount,// alert distances in use: 200, 201, and 202 or 203
    Function18,   // the Function section's byte 18 (not per mode)
};

struct GuideOptionRow {
    BYTE id;
    WORD offset;
    From from;
};

constexpr GuideOptionRow kGuideOptions[] = {
    {5, 292, From::Byte},   {75, 293, From::Byte},  {6, 283, From::Byte},   {8, 281, From::Byte},
    {10, 205, From::MobileCamera},                  {11, 360, From::Byte},  {12, 366, From::ChildZone},
    {13, 362, From::Byte},  {14, 363, From::Byte},  {16, 365, From::Byte},  {17, 361, From::Byte},
    {18, 368, From::Byte},  {19, 364, From::Byte},  {20, 69, From::Byte},   {22, 210, From::Byte},
    {25, 284, From::Byte},  {31, 204, From::Byte},  {33, 282, From::Byte},  {34, 286, From::Byte},
    {35, 212, From::Byte},  {36, 211, From::Byte},  {37, 213, From::Byte},  {38, 214, From::Byte},
    {40, 370, From::Byte},  {41, 371, From::Byte},  {42, 215, From::Byte},  {43, 369, From::Byte},
    {44, 216, From::Byte},  {26, 200, From::DistanceCount},                 {47, 200, From::Hundreds},
    {46, 201, From::Hundreds},                      {45, 202, From::Hundreds},
    {68, 203, From::Hundreds},                      {48, 73, From::Byte},   {49, 74, From::Byte},
    {50, 206, From::Byte},  {51, 207, From::Byte},  {52, 372, From::Byte},  {53, 287, From::Byte},
    {57, 373, From::Byte},  {58, 288, From::Byte},  {59, 289, From::Byte},  {60, 290, From::Byte},
    {61, 71, From::Byte},   {62, 217, From::Byte},  {63, 218, From::Byte},  {73, 219, From::Byte},
    {74, 220, From::Byte},  {76, 221, From::Byte},  {65, 291, From::Byte},  {72, 294, From::Byte},  {66, 374, From::Byte},
    {69, 75, From::Byte},   {70, 208, From::Byte},  {71, 209, From::Byte},  {78, 0, From::Function18},
};
// Every camera alert of the options page, the tailgating camera (76) among them: guidance asks
// for each and must have been given it.
static_assert(std::size(kGuideOptions) == 56);

} // namespace

void CMainFrame::ApplyGuideOptions()
{
    const BYTE* guide = g_Profile.Section(PS_GUIDE);
    const int mode = guide[GUIDE_MODE] ? 1 : 0;
    auto byte = [&](WORD offset) { return guide[offset + (offset < 200 ? 100 : 40) * mode]; };
    if (IMapDisplay* display = g_Modules.Display()) {
        const BYTE lanes = byte(285);
        if (lanes == 0)
            g_MugStage.SetObjectVisible(kMapMenu, 4, 24, 0);
        display->SetDrawOption(0, 21, lanes);
    }
    IRouteGuide* rg = g_Modules.RouteGuide();
    if (!rg)
        return;
    for (const GuideOptionRow& row : kGuideOptions) {
        const BYTE b = byte(row.offset);
        int value = b;
        switch (row.from) {
        case From::Byte: break;
        case From::Hundreds: value = b * 100; break;
        case From::MobileCamera:
            if (b > 2)
                continue;
            value = b == 1 ? (IsNightTime() ? 0 : 1) : b == 2 ? 1 : 0;
            break;
        case From::ChildZone: value = IsNightTime() ? byte(367) : b; break;
        case From::DistanceCount:
            value = (byte(200) != 0) + (byte(201) != 0) + ((byte(202) != 0 || byte(203) != 0) ? 1 : 0);
            break;
        case From::Function18: value = g_Profile.Byte(PS_FUNCTION, 18); break;
        }
        rg->SetGuideOption(row.id, value);
    }
}
