#pragma once
// A block of guest rooms drawn by the board's own artwork: each room is a RoomSpot, built by the
// station script's "room" commands; the room animation names every room's scripts.
#include "resort/stations/Station.h"

class Room : public Station {
public:
    explicit Room(const StationDescription& description);

    // "metadata" (room-animation) and "room" (name, type).
    int HandleScriptCommand(const ScriptCommand& command) override;
    // The rooms come from the definition commands; the station this one hides loses its
    // animation.
    void CreateSpots() override;

    WString mRoomAnimation;
};
