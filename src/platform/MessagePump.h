#pragma once
// The host's display service for a thread's message loops. GetMessage and WaitMessage, and so
// every message loop of the thread (the program's own and each nested modal loop: message box,
// wait popup), call the pump at least every periodMs while they wait, and between messages when it
// is due. The display back-end's pump turns the host's input into window messages and shows the
// window's back buffer: a loop needs nothing else to keep the screen alive and answering.

#include <functional>

// For the calling thread; an empty pump removes it. The pump is never called inside itself.
void SetMessagePump(std::function<void()> pump, unsigned periodMs);
