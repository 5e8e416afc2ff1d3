#pragma once
// The line where new customers enter: its spots are the line, cut to the level's max-guests at
// level start; a new customer is pushed in at the front while the line has room and has rested
// (a short rest each time the pointer comes onto its guests or leaves them, or a drag from it ends).
// A guest carried back to the line is taken anywhere on it: to the free place under the pointer,
// else to its first free place.
#include "resort/stations/Station.h"

class SpawnStation : public Station {
public:
    explicit SpawnStation(const StationDescription& description) : Station(description) {}

    // Its places are line places (SpawnLineSpot).
    StationSpot* MakeSpot(const SpotDescription& description) override;
    // Counts down the line's rest: it starts again when the player begins or stops working a guest
    // of the line (the pointer on her, a press, a drag), and runs out even while that goes on.
    void Update() override;
    // A newcomer may be pushed in: the line has room (HasRoom) and has rested, so that no guest
    // moves under the pointer of a player about to take one from it.
    bool TakesNewcomer() const { return HasRoom() && mRestTicks == 0; }
    // The first place without an occupant, in line order; null when the line is full.
    StationSpot* FirstFreeSpot() const;
    // The screen point lies on the line as it shows: its places and a margin around them, the
    // guests standing in it (with their wishes and hearts) and its pictures (the welcome sign).
    bool ShowsLineAt(float screenX, float screenY) const;
    // The screen point takes a guest carried to the line: on the line as it shows, or within
    // kDropMargin of its places. One rule in every resort, whoever stands in the line: a drop
    // beside the line (by its scenery, short of its sign) is not refused for lack of a guest there.
    bool TakesDropAt(float screenX, float screenY) const;

    // How far around its places the line shows itself to the pointer (presses, hovers).
    static constexpr int kNearLine = 20;
    // How far around its places a drop still counts as on the line: about a guest's width.
    static constexpr int kDropMargin = 60;
    // Ticks the line rests after the pointer came onto its guests or left them, or a drag from it
    // ended: time for the player to reach the next guest.
    static constexpr int kRestTicks = 100;

private:
    // Within margin of the places' band.
    bool NearPlaces(float screenX, float screenY, float margin) const;

    int mRestTicks = 0;
    bool mWorked = false;  // a guest of the line was worked in the last tick
};
