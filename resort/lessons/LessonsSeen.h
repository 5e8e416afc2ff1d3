#pragma once
// The one rule by which a lesson goes among the player's seen tutorials, never to show again:
// once the player saw it through, its steps done (SeenThrough), or once the level it showed in is
// passed with a result of 1 or 2 (LevelPassed: every lesson Shown on the board, and the shop's
// lesson the player left the shop with). A lesson shown and left (the level restarted, or lost
// with its steps passed over) shows again. The level's lesson, the stations' first lessons, the
// out-of-hearts guide's lessons and the shop's lesson all go through it.
#include <vector>

#include "core/Text.h"

class LessonsSeen {
public:
    // The lesson showed on this board: seen if the level is passed.
    void Shown(const WString& name);
    // The level was passed: every lesson shown on the board is seen, and the shop's.
    void LevelPassed() const;
    // Its steps were done: seen now.
    static void SeenThrough(const WString& name);

private:
    std::vector<WString> mShown;
};
