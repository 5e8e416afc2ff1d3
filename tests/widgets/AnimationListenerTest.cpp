// Listeners and the animations they listen to: one listener per source, and either side may be
// destroyed first without leaving the other pointing at it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "widgets/AnimationListener.h"
#include "widgets/AnimationSource.h"

namespace {

class Source : public AnimationSource {
public:
    explicit Source(int id) : mId(id) {}
    int GetSourceId() const override { return mId; }
    const int mId;
};

class Listener : public AnimationListener {
public:
    std::vector<int> started;

protected:
    void StartedListening(int sourceId) override { started.push_back(sourceId); }
};

TEST(AnimationListener, ListeningTwiceToTheSameSourceAttachesOnce) {
    Source source(7);
    Listener listener;
    listener.Listen(&source);
    listener.Listen(&source);
    EXPECT_EQ(source.GetListener(), &listener);
    EXPECT_EQ(listener.started, std::vector<int>{7});
    listener.Listen(nullptr);
    EXPECT_EQ(listener.started.size(), 1u);
}

TEST(AnimationListener, ASecondListenerTakesTheSourceOver) {
    Source source(3);
    Listener first, second;
    first.Listen(&source);
    second.Listen(&source);
    EXPECT_EQ(source.GetListener(), &second);
    EXPECT_FALSE(first.IsListeningTo(&source));
    EXPECT_TRUE(second.IsListeningTo(&source));
}

TEST(AnimationListener, EitherSideMayGoFirst) {
    auto listener = std::make_unique<Listener>();
    auto early = std::make_unique<Source>(1);
    Source late(2);
    listener->Listen(early.get());
    listener->Listen(&late);
    const AnimationSource* gone = early.get();
    early.reset();  // leaves the listener's set (the pointer is only compared)
    EXPECT_FALSE(listener->IsListeningTo(gone));
    EXPECT_TRUE(listener->IsListeningTo(&late));
    listener.reset();  // clears the pointer of the source still attached
    EXPECT_EQ(late.GetListener(), nullptr);
}

}  // namespace
