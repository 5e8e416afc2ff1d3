#pragma once
// The board on which a resort is shown: a full-screen scripted widget that owns the resort's
// stations and a set of switched-off features. The base of the playing level (PlayResort) and
// of the shop board. Also the station factory: a station description's type picks the class.
#include <set>
#include <vector>

#include "anim/Animation.h"
#include "anim/DynamicWidget.h"
#include "core/Text.h"

struct ResortDescription;
struct StationDescription;
class Station;

class Resort : public Animation<DynamicWidget> {
public:
    // The current profile's resort and level, screen-sized at (0, 0); becomes gCurrentResort.
    Resort();
    ~Resort() override;

    // Clears gCurrentResort when it is this board.
    void DetachedFromManager(WidgetManager* manager) override;
    // A station leaving the tree leaves the station list too.
    void RemoveChild(Widget* child) override;

    // True inserts the name into the disabled set, false erases it.
    virtual void SetFeatureDisabled(const WString& name, bool disabled);
    bool IsFeatureEnabled(WStringView name) const;

    // The first station (in creation order) whose description name is the name (case-sensitive).
    Station* FindStation(WStringView name) const;
    std::vector<Station*> FindStations(WStringView name) const;
    // Appends the station to the list and adds it as a child.
    void AddStation(Station* station);

    // The station class for the description's type; the caller adds it to the board.
    static Station* CreateStation(const StationDescription& description);

    const ResortDescription* mDescription = nullptr;  // none when the profile's resort is unknown
    std::vector<Station*> mStations;
    WString mResortName;
    int mLevelIndex = 0;
    std::set<WString, std::less<>> mDisabledFeatures;
};

// The one live board; null without one.
extern Resort* gCurrentResort;
