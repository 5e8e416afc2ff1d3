#pragma once
// The heroine throws what she carries into the trash: the bin opens, stays open for a while,
// closes, and each item costs its trash money.
#include "resort/heroine/Action.h"

class DiscardItems : public Action {
public:
    // What the action needs of the trash station.
    class Bin {
    public:
        virtual ~Bin() = default;
        // Plays the opening; the ticks until it closes.
        virtual int PlayOpen() = 0;
        virtual void PlayClose() = 0;
    };

    DiscardItems(Person* person, Widget* target, int x, int y, Bin* trash);

    // Nothing carried: done at once. Else the bin opens; once its time (game time) has run, it
    // closes, the items go and "item_putdown" plays.
    bool Execute(float dt) override;
    // She carries something.
    bool WillAct() const override;

    float mCountdown = -1.0f;
    Bin* mTrash;

private:
    bool mOpened = false;
};
