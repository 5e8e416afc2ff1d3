#pragma once
// Runs the real application without a display, for end-to-end tests and benchmarks: the
// headless window layer (input is injected, frames land in memory), the software device, sound
// mixed into a null output that the test pulls, and a fake clock that moves only when the loop
// sleeps or the test advances it. Message boxes are recorded, not shown. The clock, the message
// box sink and the working folder are restored when the driver ends.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/MessageRecord.h"

namespace platform {
class HeadlessWindowSystem;
}
class NuvraAppBase;

class HeadlessGame {
public:
    explicit HeadlessGame(uint32_t startMs = 100000);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Takes the application; make it after the driver, so it reads the fake clock. The
    // application directory becomes the working folder, so start-up changes no folder.
    void Adopt(NuvraAppBase* app);
    template <class App, class... Args>
    App& Create(Args&&... args) {
        App* app = new App(std::forward<Args>(args)...);
        Adopt(app);
        return *app;
    }

    NuvraAppBase& App() { return *mApp; }
    platform::HeadlessWindowSystem& Window() { return *mWindow; }
    platform::FakeClock& Clock() { return mClock; }
    std::vector<platform::RecordingMessageBoxSink::Box>& Boxes() { return mBoxes.boxes; }

    // Init, then what Start does before its loop (threads, window shown). False when start-up
    // ended the process (the exit code tells why).
    bool Start();
    // Runs loop steps until n more ticks have run. False when the loop ended first.
    bool Tick(int n);
    // n single steps of the loop (a step may pump, tick, draw or wait).
    void Step(int n);
    void Inject(const platform::MessageRecord& record);
    void MouseMove(int x, int y);
    // A left press and release at the point (in window coordinates).
    void Click(int x, int y);
    void KeyPress(int key);
    // Draws the whole tree and presents it, as a due draw step would. False when nothing was
    // presented.
    bool DrawFrame();
    // Whether loop steps draw when a draw is due (on by default). A run that plays for a long
    // time and only looks at some frames turns them off and calls DrawFrame.
    void SetLoopDraws(bool on);
    // The last presented frame, window-sized; 0 outside it or before the first present.
    uint32_t Pixel(int x, int y) const;
    int FramesPresented() const;
    // Shuts the application down and finishes the run as Start does (threads joined,
    // settings saved). Returns the exit code.
    int Finish();

private:
    platform::FakeClock mClock;
    platform::RecordingMessageBoxSink mBoxes;
    std::unique_ptr<NuvraAppBase> mApp;
    platform::HeadlessWindowSystem* mWindow = nullptr;
    std::string mWorkingFolder;
    bool mRunning = false;
};
