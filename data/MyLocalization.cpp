/*
 * Reads localization.xml on construction and stores each element's text under the key its element
 * set.
 */
#include "data/MyLocalization.h"

MyLocalization::MyLocalization() { LoadFile("localization.xml"); }

void MyLocalization::HandleText(const WString& text) {
    gLocalizedTexts.Set(mCurrentKey, ReplaceLineBreakTags(text));
    mCurrentKey.clear();
}
