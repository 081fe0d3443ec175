#include "menus/base/TextFit.h"

#include "modules/CModules.h"

namespace textfit {

int FittingSize(const char16_t* text, int width, int largest, int smallest)
{
    IGraphics* g = g_Modules.Graphics();
    if (!g || !text)
        return smallest;
    for (int size = largest; size > smallest; --size) {
        g->SetFont(0);
        g->SetFontSize(size);
        if (g->GetTextWidth(text) <= width)
            return size;
    }
    return smallest;
}

} // namespace textfit
