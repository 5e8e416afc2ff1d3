#pragma once
// The flag words every pass carries down the widget tree, and the masks a widget or a modal
// layer applies to them.
#include <cstdint>

enum WidgetFlag : int32_t {
    WIDGETFLAGS_UPDATE = 1,
    WIDGETFLAGS_DRAW = 2,
    WIDGETFLAGS_MOUSE = 4,     // the widget may be hit
    WIDGETFLAGS_KEYBOARD = 8,  // the widget may keep the focus under a modal layer
    WIDGETFLAGS_BATCH = 16,
    WIDGETFLAGS_OFFSCREEN = 32,
};

struct FlagsMask {
    int32_t mAddFlags = 0;
    int32_t mRemoveFlags = 0;

    int32_t Apply(int32_t flags) const { return (flags | mAddFlags) & ~mRemoveFlags; }
};

// One pass's flags: the word for widgets at or above the modal widget, the word for widgets
// below it, and which of the two applies at the current point of the walk.
struct FlagsRecord {
    int32_t mAbove = 0;
    int32_t mBelow = 0;
    bool mIsAbove = true;

    int32_t Current() const { return mIsAbove ? mAbove : mBelow; }
};
