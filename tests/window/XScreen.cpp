#include "window/XScreen.h"

#include <cstdlib>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// A window that went away between the search and the call must fail the call, not end the test.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

} // namespace

XScreen::~XScreen()
{
    if (m_display)
        XCloseDisplay(m_display);
}

bool XScreen::Open(std::string* error)
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        *error = "no X server (DISPLAY is not set)";
        return false;
    }
    m_display = XOpenDisplay(name);
    if (!m_display) {
        *error = std::string("cannot open the X display ") + name;
        return false;
    }
    XSetErrorHandler(IgnoreErrors);
    return true;
}

RgbImage XScreen::Grab(unsigned long window) const
{
    XWindowAttributes attributes;
    if (!m_display || !XGetWindowAttributes(m_display, window, &attributes) || attributes.map_state != IsViewable)
        return {};
    const ::Window root = DefaultRootWindow(m_display);
    int x = 0, y = 0;
    ::Window child;
    if (!XTranslateCoordinates(m_display, window, root, 0, 0, &x, &y, &child))
        return {};
    const int screenW = DisplayWidth(m_display, DefaultScreen(m_display));
    const int screenH = DisplayHeight(m_display, DefaultScreen(m_display));
    if (x < 0 || y < 0 || x + attributes.width > screenW || y + attributes.height > screenH)
        return {};
    // The screen itself, not the window: what the server shows there.
    XImage* image = XGetImage(m_display, root, x, y, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    RgbImage out(attributes.width, attributes.height);
    for (int row = 0; row < attributes.height; ++row)
        for (int col = 0; col < attributes.width; ++col) {
            const unsigned long p = XGetPixel(image, col, row);
            auto channel = [p](unsigned long mask) {
                if (!mask)
                    return 0u;
                unsigned long v = p & mask;
                while (!(mask & 1)) {
                    mask >>= 1;
                    v >>= 1;
                }
                return static_cast<unsigned>(v * 255 / mask);
            };
            out.Set(col, row, (channel(image->red_mask) << 16) | (channel(image->green_mask) << 8) |
                                  channel(image->blue_mask));
        }
    XDestroyImage(image);
    return out;
}

bool XScreen::RequestClose(unsigned long window) const
{
    if (!m_display)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(m_display, window, False, NoEventMask, &event);
    XSync(m_display, False);
    return sent != 0;
}
