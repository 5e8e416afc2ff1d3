#pragma once
// One job of a person: walk to a point, then do something at a spot or station. The kinds
// (serving, checking out, picking up, switching) derive from it; a station hears that its
// service ended through OnComplete.
class Performer;
class Widget;

class Action {
public:
    // target: the spot or station the action is about; (x, y) the walk target.
    Action(Performer* person, Widget* target, int x, int y) : mPerson(person), mTarget(target), mX(x), mY(y) {}
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // The station's service for this action has ended.
    virtual void OnComplete() {}
    virtual void OnCancel() {}
    void Cancel() {
        mCancelled = true;
        OnCancel();
    }

    Performer* mPerson;
    Widget* mTarget;
    int mX, mY;
    bool mCancelled = false;
};
