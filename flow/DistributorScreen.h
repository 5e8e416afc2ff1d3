#pragma once
// A full-screen splash picture of the intro. It ends after 400 ticks, or at a mouse press once
// 100 ticks have passed, and hands over to the next intro screen. A picture that cannot be
// read ends it at its first tick.
#include <memory>

#include "anim/Menu.h"

class DistributorScreen : public Menu {
public:
    static constexpr int kTicks = 400;
    static constexpr int kPressAfter = 100;

    // image: a file name under "images/" (without extension).
    explicit DistributorScreen(const WString& image);
    ~DistributorScreen() override;

    void Update() override;
    void Draw(Graphics& g) override;
    void MouseDown(int x, int y, int clickCode) override;

    // Closes the screen and shows the next intro screen; once.
    void Finish();

    bool HasPicture() const { return mPicture != nullptr; }
    int GetTicks() const { return mTicks; }

private:
    std::unique_ptr<Image> mPicture;
    int mTicks = 0;
    bool mFinished = false;
};
