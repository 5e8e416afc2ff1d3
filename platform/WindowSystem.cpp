/*
 * Implements the backend-independent half of the pump: the backend's PollEvents appends records,
 * each mouse record updates the packed cursor that GetCursorPosition reads from any thread, and a
 * Timer record is appended once the period has run out.
 */
#include "platform/WindowSystem.h"

#include "platform/Clock.h"

namespace platform {

void WindowSystem::SetTimer(uint32_t periodMs) {
    mTimerPeriod = periodMs;
    mTimerLast = TimeGetTime();
}

void WindowSystem::PumpMessages(std::vector<MessageRecord>& out) {
    size_t first = out.size();
    PollEvents(out);
    for (size_t i = first; i < out.size(); ++i)
        if (IsMouseMessage(out[i].kind))
            mCursor.store(uint64_t(uint32_t(out[i].x)) << 32 | uint32_t(out[i].y), std::memory_order_relaxed);
    if (mTimerPeriod == 0) return;
    uint32_t now = TimeGetTime();
    // The unsigned difference stays right across a wrap of the millisecond clock.
    if (now - mTimerLast < mTimerPeriod) return;
    mTimerLast = now;
    MessageRecord timer;
    timer.kind = MessageKind::Timer;
    timer.time = now;
    out.push_back(timer);
}

void WindowSystem::GetCursorPosition(int& x, int& y) const {
    uint64_t packed = mCursor.load(std::memory_order_relaxed);
    x = int(uint32_t(packed >> 32));
    y = int(uint32_t(packed));
}

}  // namespace platform
