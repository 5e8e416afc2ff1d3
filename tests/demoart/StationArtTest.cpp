// Pictures of stations that stand free on a level's board keep what they show inside their cels:
// nothing reaches a cel's left or right column (the deluxe fire pit's lanterns stood on the cels'
// edges, each cut in half, the other half showing in the next cel).
#include <gtest/gtest.h>

#include <string>

#include "tools/demoart/Catalog.h"

using namespace demoart;

namespace {

TEST(StationArt, TheFirePitsStayInsideTheirCels) {
    int sheets = 0;
    for (const Output& o : Catalog::Demo().Outputs()) {
        if (o.path != "images/slopes/slopes_fire_pit.png" && o.path != "images/slopes/slopes_fire_pit_1.png") continue;
        SCOPED_TRACE(o.path);
        ++sheets;
        Canvas sheet(o.width, o.height);
        o.draw(sheet);
        const int celWidth = o.width / o.columns, celHeight = o.height / o.rows;
        for (int cel = 0; cel < o.columns * o.rows; ++cel) {
            const int left = cel % o.columns * celWidth, top = cel / o.columns * celHeight;
            for (int x : {left, left + celWidth - 1})
                for (int y = top; y < top + celHeight; ++y)
                    ASSERT_LT(sheet.At(x, y).a, 0.05f) << "cel " << cel << " shows something at its edge, (" << x
                                                       << ", " << y << ")";
        }
    }
    EXPECT_EQ(sheets, 2);
}

}  // namespace
