#pragma once
// A person as the level's end sees it: the heroine and the vendor play their victory or failure
// animation when the goals are judged, and the board finishes the level once both say they are
// done. The persons implement it; the board builds them at level start (PlayResort::BuildPersons).
class LevelActor {
public:
    virtual ~LevelActor() = default;

    // Stops taking orders and plays the end animation for a reached or missed goal.
    virtual void PlayLevelEnd(bool reached) = 0;
    // The end animation has finished.
    virtual bool IsDone() const = 0;
    // The tutorial's "right-click" switch: while disabled a right press keeps the orders.
    virtual void SetRightClickDisabled(bool /*disabled*/) {}
};
