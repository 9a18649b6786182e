#include "platform/runtime/array1.h"
#include "platform/runtime/fixed_text.h"

#include <gtest/gtest.h>

using platform::Array1;
using platform::FixedText;

TEST(FixedText, PadsAndCuts) {
    FixedText<5> t("ab");
    EXPECT_EQ(t.view(), "ab   ");
    EXPECT_EQ(t.trimmed(), "ab");
    t = "abcdefg";
    EXPECT_EQ(t.view(), "abcde");
    EXPECT_EQ(t.at(5), 'e');
    EXPECT_TRUE(t == "abcde   ");
}

TEST(Array1, IndexesFromOneAndStopsOutsideCapacity) {
    Array1<int, 3> a;
    a(1) = 7;
    a(3) = 9;
    EXPECT_EQ(*a.begin(), 7);
    EXPECT_EQ(*(a.end() - 1), 9);
    EXPECT_DEATH(a(4) = 1, "array index 4 outside 1..3");
    EXPECT_DEATH(a(0) = 1, "array index 0 outside 1..3");
}
