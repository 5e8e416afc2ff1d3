#pragma once
// The surfboard's spot: while a customer is dragged over it the board shows under the customer;
// a customer seated on it goes surfing.
#include "resort/stations/StationSpot.h"

class SurfboardSpot : public StationSpot {
public:
    SurfboardSpot(Station& station, const SpotDescription& description, int level, const WString& boardAnimation,
                  const WString& surfAnimation);

    // The base highlight, then the board ("summers_surfboard_lvl<level + 1>") under the customer.
    void Highlight(Customer* customer) override;
    // The board goes, the customer position goes back to the first, then the base.
    void Unhighlight() override;
    // The board goes; the customer surfs (request 15 with the surf animation and level + 1).
    void Occupy(Customer* customer, bool notify) override;
    void OnWidgetRemoved(int widgetId) override;

    AnimationWidget* mBoardWidget = nullptr;
    WString mBoardAnimation;
    WString mSurfAnimation;
    int mLevel;

private:
    void RemoveBoard();
};
