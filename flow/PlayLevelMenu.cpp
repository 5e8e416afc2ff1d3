/*
 * Hosts a running level and its typed codes. The constructor clears the profile's shop flag and
 * attaches a new PlayResort. After each key, the typed text is compared with a table of four
 * codes. A match changes the resort's cash through AddMoney and, for three of the codes, finishes
 * the level.
 */
#include "flow/PlayLevelMenu.h"

#include <cstdint>

#include "gamedata/LevelDescription.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ProfileValues.h"
#include "resort/board/PlayResort.h"

PlayLevelMenu::PlayLevelMenu() : Menu(nullptr, false, false) {
    if (gCurrentProfile) gCurrentProfile->mInShop = false;
    mResort = new PlayResort();
    AddChild(mResort);
}

void PlayLevelMenu::KeyChar(WChar ch) {
    Menu::KeyChar(ch);
    const WString& typed = GetTypedText();
    // With no level loaded, the expert goal counts as 0.
    const int expert = mResort->GetLevel() ? mResort->GetLevel()->mExpertGoal : 0;
    struct Code {
        const char16_t* text;
        int64_t change;
        bool finish;
    };
    const Code codes[] = {
        {u"zelmacor", expert, true}, {u"hutrevok", -10000, true}, {u"gonspira", 0, true}, {u"plindrex", 1000, false}};
    for (const Code& code : codes) {
        if (typed != code.text) continue;
        const int before = mResort->mCash;
        mResort->mCash = AddMoney(mResort->mCash, code.change);
        // NoteCodeCash is told the change measured after AddMoney, not the code's nominal amount.
        mResort->NoteCodeCash(mResort->mCash - before);
        if (code.finish) mResort->FinishLevel();
        // Only the first matching code acts.
        return;
    }
}
