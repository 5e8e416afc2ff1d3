#pragma once
// A person that carries out actions, as stations see it: the heroine and the vendor. The
// persons implement it; stations only queue actions on it and read the values that its shop
// upgrades set.
class Action;

class Performer {
public:
    virtual ~Performer() = default;

    // Takes the action over (it may refuse and delete it); with playSound the confirmation
    // sound plays.
    virtual void QueueAction(Action* action, bool playSound) = 0;
    // The action running now; null with an empty queue.
    virtual Action* GetFrontAction() const = 0;
    // Whether a service by this person gives blue hearts.
    virtual bool GivesBlueHearts() const = 0;
    // Added to what a service pays.
    virtual float GetServiceBonus() const = 0;
};
