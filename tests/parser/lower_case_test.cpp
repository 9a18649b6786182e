// Lower-case folding of the model text: A to Z only, by character code, over all 255 places.
#include <gtest/gtest.h>

#include <string>

#include "vektrum/expressions/lower_case.h"

namespace {

std::string folded(const std::string& text) {
    platform::FixedText<255> t(text);
    vektrum::LOWER_CASE(t);
    return std::string(t.view());
}

std::string padded(std::string text) {
    text.resize(255, ' ');
    return text;
}

TEST(LowerCase, FoldsOnlyTheCapitalsAToZ) {
    EXPECT_EQ(folded("2*X^2+SIN(X) - A1"), padded("2*x^2+sin(x) - a1"));
    EXPECT_EQ(folded("2*x^2+sin(x)"), padded("2*x^2+sin(x)"));
    // The neighbours of the capitals in the code table, and bytes of 128 and above.
    const std::string others = "@[\\]^_`{\xC9\xE9\xC3\x89\x7F";
    EXPECT_EQ(folded(others), padded(others));
    EXPECT_EQ(folded("AZ"), padded("az"));
}

TEST(LowerCase, ControlCharactersEndNothing) {
    const std::string text("A\0B\tC\rD", 7);
    EXPECT_EQ(folded(text), padded(std::string("a\0b\tc\rd", 7)));
}

TEST(LowerCase, WorksOverAll255Places) {
    EXPECT_EQ(folded(""), padded(""));
    std::string full(255, 'Q');
    full[100] = ' ';
    std::string expected(255, 'q');
    expected[100] = ' ';
    EXPECT_EQ(folded(full), expected);  // a capital in place 255 is folded too
    EXPECT_EQ(folded(folded(full)), expected);
}

}  // namespace
