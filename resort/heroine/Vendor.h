#pragma once
// The second character of resorts that have one: he prepares items at the vendor station and
// walks back to his post when he has nothing to do.
#include "resort/heroine/Person.h"

class Vendor : public Person {
public:
    // Becomes gVendor.
    explicit Vendor(const PersonDescription& description);
    ~Vendor() override;

    // Clears gVendor (when it is this one), then the person's detach.
    void DetachedFromManager(WidgetManager* manager) override;
    // His "blueheart" upgrade, for the items he prepared only.
    bool GivesBlueHearts(const ItemRecord& item) const override;
    float GetServiceBonus() const override;
    // Away from his start point with nothing to do, he walks back to it when a route leads there.
    void OnActionsDone() override;
};

// The vendor on the running board; null without one.
extern Vendor* gVendor;
