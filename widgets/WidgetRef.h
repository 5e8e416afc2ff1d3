#pragma once
// A widget kept by something that does not own it: the reference reads null once the widget is
// deleted, so no holder ever touches a freed widget. Leaving the tree is for the holder to notice
// where it matters (the manager forgets at once; a wait on a widget ends): a widget removed with
// its state kept comes back, and whoever named it must still find it then.
//
// It converts to T* wherever a pointer is wanted, so a holder reads it like the pointer it was.
// Main thread only, like the widgets.
#include <concepts>
#include <cstddef>
#include <memory>

// Shared by a widget and every reference to it; the widget's destructor clears it.
struct WidgetLife {
    bool mAlive = true;
};

template <class T>
class WidgetRef {
public:
    WidgetRef() = default;
    WidgetRef(std::nullptr_t) {}
    WidgetRef(T* widget) : mWidget(widget) {
        if (widget) mLife = widget->GetLife();
    }
    template <class U>
        requires std::convertible_to<U*, T*>
    WidgetRef(const WidgetRef<U>& other) : WidgetRef(static_cast<T*>(other.Get())) {}

    T* Get() const { return mLife && mLife->mAlive ? mWidget : nullptr; }
    // Get() == widget, asked the cheap way first: a pass over many widgets finds it mostly not.
    bool Holds(const T* widget) const { return widget == mWidget && Get(); }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        mWidget = nullptr;
        mLife.reset();
    }
    // It was given a widget that has been deleted since.
    bool Expired() const { return mLife && !mLife->mAlive; }

private:
    T* mWidget = nullptr;
    std::shared_ptr<const WidgetLife> mLife;
};
