#include "platform/display/XEventTime.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace XEventTime {

bool Of(const SDL_Event& e, std::uint32_t* serverMs, Input* input)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = e.syswm.msg->msg.x11.event;
    switch (x.type) {
    case ButtonPress:
        *input = Input::ButtonDown;
        *serverMs = static_cast<std::uint32_t>(x.xbutton.time);
        return true;
    case ButtonRelease:
        *input = Input::ButtonUp;
        *serverMs = static_cast<std::uint32_t>(x.xbutton.time);
        return true;
    case MotionNotify:
        *input = Input::Motion;
        *serverMs = static_cast<std::uint32_t>(x.xmotion.time);
        return true;
    case KeyPress:
        *input = Input::KeyDown;
        *serverMs = static_cast<std::uint32_t>(x.xkey.time);
        return true;
    case KeyRelease:
        *input = Input::KeyUp;
        *serverMs = static_cast<std::uint32_t>(x.xkey.time);
        return true;
    case EnterNotify:
    case LeaveNotify:
        *input = Input::Other;
        *serverMs = static_cast<std::uint32_t>(x.xcrossing.time);
        return true;
    case PropertyNotify:
        *input = Input::Other;
        *serverMs = static_cast<std::uint32_t>(x.xproperty.time);
        return true;
    default:
        return false;
    }
#else
    (void)e;
    (void)serverMs;
    (void)input;
    return false;
#endif
}

} // namespace XEventTime
