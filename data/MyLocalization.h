#pragma once
#include "data/Localization.h"

// The game's reader of "localization.xml"; constructing one reads the file into the table.
class MyLocalization : public Localization {
public:
    MyLocalization();
    void HandleText(const WString& text) override;
};
