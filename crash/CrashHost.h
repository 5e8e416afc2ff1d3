#pragma once
// What the crash catcher asks of the application. Both calls run inside the signal handler on
// the crashed thread while the other threads keep running, so they do async-signal-safe work
// only: lock-free atomic stores, reads of what is already in memory, and the text buffer.
class CrashTextBuffer;

class CrashHost {
public:
    virtual ~CrashHost() = default;
    // On every crashed thread: the first once "crash.txt" holds the crash text, any later one
    // before it waits for the process to end. The application marks itself crashed and goes
    // quiet; its main loop then hides the window, or, when the main loop's own thread crashed,
    // the window and any grab go at once.
    virtual void OnCrashSignal() noexcept = 0;
    // The application's own debug text, appended to the crash text when not empty.
    virtual void WriteCrashDebugText(CrashTextBuffer& out) noexcept = 0;
};
