// The halves of a surrogate pair, by the edges of their ranges.
#include "core/Text.h"

#include <gtest/gtest.h>

TEST(Text, SurrogateHalvesByTheEdgesOfTheirRanges) {
    const struct {
        WChar c;
        bool first, second;
    } cases[] = {{u'a', false, false},  {0xD7FF, false, false}, {0xD800, true, false}, {0xDBFF, true, false},
                 {0xDC00, false, true}, {0xDFFF, false, true},  {0xE000, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsSurrogateFirstHalf(c.c), c.first) << std::hex << int(c.c);
        EXPECT_EQ(IsSurrogateSecondHalf(c.c), c.second) << std::hex << int(c.c);
    }
}
