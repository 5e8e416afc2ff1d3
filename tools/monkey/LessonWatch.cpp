#include "LessonWatch.h"

#include "ScreenLook.h"
#include "anim/AnimationWidget.h"
#include "anim/Script.h"
#include "core/StringUtil.h"
#include "flow/LevelCompleteMenu.h"
#include "gamedata/LevelDescription.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ProfileProgress.h"
#include "resort/board/PlayResort.h"
#include "resort/lessons/OutOfHeartsGuide.h"
#include "resort/lessons/StationLesson.h"
#include "shell/NuvraAppBase.h"

namespace {

// "lesson_<station>" of a station lesson's note "<resort>_lesson_<station>".
WString StationLessonName(const PlayResort& board, const AnimationWidget* note) {
    const WString prefix = board.mResortName + u"_";
    if (!note || !note->GetScript() || !note->GetScript()->mName.starts_with(prefix)) return {};
    return note->GetScript()->mName.substr(prefix.size());
}

}  // namespace

void LessonWatch::GameStarted() {
    mProfile = nullptr;
    mSeen.clear();
    mBoardId = 0;
    mResultsId = 0;
}

std::vector<LessonWatch::Hold> LessonWatch::HoldsOf(const WString& lesson) {
    std::vector<Hold> holds;
    const std::shared_ptr<const Script> script = lesson.empty() ? nullptr : FindScript(lesson);
    if (!script) return holds;
    bool timer = false, hearts = false, open = false, waits = false;
    Hold hold;
    const std::vector<ScriptCommand>& commands = script->mCommands;
    for (size_t i = 0; i < commands.size(); ++i) {
        const ScriptCommand& command = commands[i];
        // Held as the command comes: a run of such commands is a hold, when one of them waits for
        // the player. A disaster's coming and going are no steps the lesson asks for: a storm that
        // came and went earlier, its own note said to click it, meets them at once.
        if (timer || hearts) {
            if (!open) hold = Hold{i, i};
            open = true;
            hold.last = i;
            waits = waits || (command.mName.starts_with(u"wait-for-") && !command.mName.starts_with(u"wait-for-disaster-"));
        } else if (open) {
            if (waits) holds.push_back(hold);
            open = waits = false;
        }
        // What the command does to the hold: the features, and a disaster's start (it stops the clock).
        const WString feature = command.GetAttribute(u"feature");
        if (command.mName == u"disable" || command.mName == u"enable") {
            const bool off = command.mName == u"disable";
            if (feature == u"timer") timer = off;
            if (feature == u"heart-timer") hearts = off;
        } else if (command.mName == u"enable-all") {
            timer = hearts = false;
        } else if (command.mName == u"wait-for-disaster-start" || command.mName == u"wait-for-disaster-start-pause-for-click") {
            timer = true;
        }
    }
    if (open && waits) holds.push_back(hold);
    return holds;
}

void LessonWatch::Observe(const PlayResort& board) {
    if (board.GetId() != mBoardId) {
        mBoardId = board.GetId();
        mLesson = board.GetTutorialName();
        mHolds = HoldsOf(mLesson);
        mAskedStationLessons.clear();
    }
    // The level's lesson asks while it holds at a step of a hold and a note of it is seen.
    if (board.IsLessonHolding() && board.GetCallDepth() == 0 && board.GetScript() &&
        board.GetScript()->mName == mLesson && IsLessonNoteDrawn(board)) {
        const size_t pc = board.GetProgramCounter();
        for (Hold& hold : mHolds)
            if (pc >= hold.first && pc <= hold.last + 1) hold.asked = true;
    }
    const StationLesson& lesson = board.GetStationLesson();
    if (lesson.IsHolding() && IsDrawn(lesson.GetNote())) mAskedStationLessons.insert(StationLessonName(board, lesson.GetNote()));
}

std::string LessonWatch::Check(const WString& name, const PlayResort* board, bool lostNow) const {
    const std::string lesson = "the lesson " + WStringToString(name);
    if (lostNow) return lesson + " was saved as seen in the tick its level ended lost";
    if (!board || board->IsLevelFinished() || board->GetId() != mBoardId) return {};
    if (name == mLesson) {
        if (board->IsLessonStepPassedOver()) return lesson + " was saved as seen with a step passed over, its level not passed";
        for (const Hold& hold : mHolds)
            if (!hold.asked)
                return lesson + " was saved as seen, but its hold at commands " + std::to_string(hold.first) + "-" +
                       std::to_string(hold.last) + " never asked: no note of it was seen while it held there";
        return {};
    }
    if (name == OutOfHeartsGuide::kLessonName || name == OutOfHeartsGuide::kRideLessonName || !name.starts_with(u"lesson_"))
        return {};
    // A station's first lesson: seen once her step is done.
    const StationLesson& asking = board->GetStationLesson();
    if (asking.IsHolding() && StationLessonName(*board, asking.GetNote()) == name)
        return lesson + " was saved as seen while its note still asks for her step";
    if (!mAskedStationLessons.count(name)) return lesson + " was saved as seen before its note ever asked";
    return {};
}

std::string LessonWatch::AfterTick(NuvraAppBase& app) {
    PlayResort* board = gCurrentPlayResort;
    // The level ended lost in this tick: its results came, or its board finished short of its goal.
    bool lostNow = false;
    for (const Widget* dialog : app.mDialogList)
        if (const auto* results = dynamic_cast<const LevelCompleteMenu*>(dialog); results && results->GetId() != mResultsId) {
            mResultsId = results->GetId();
            lostNow = results->GetResults().mResult == 0;
        }
    if (board && board->IsLevelFinished() && board->GetLevel() && board->mCash + board->mTips < board->GetLevel()->mGoal)
        lostNow = true;
    const ProfileProgress* profile = gCurrentProfile;
    std::string failed;
    if (profile != mProfile) {
        mProfile = profile;
        mSeen.clear();
        if (profile) mSeen = profile->mTutorials;
    } else if (profile && profile->mTutorials.size() != mSeen.size()) {
        for (const WString& name : profile->mTutorials) {
            if (mSeen.count(name)) continue;
            ++mChecked;
            if (failed.empty()) failed = Check(name, board, lostNow);
        }
        mSeen = profile->mTutorials;
    }
    if (board) Observe(*board);
    return failed;
}
