#include "platform/runtime/array1.h"
#include "platform/runtime/fixed_text.h"
#include "platform/runtime/list_io.h"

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

// A cut never splits a UTF-8 character: the character's bytes that would stay become blanks.
// Bytes that are not valid UTF-8 (Windows-1252 texts) are characters of one byte each.
TEST(FixedText, CutsOnlyBetweenCharacters) {
    struct Case {
        std::string_view text;
        std::string_view five_bytes;
    };
    const Case cases[] = {
        {"Aten\xC3\xA7\xC3\xA3o", "Aten "},        // "Atenção": ç is bytes 5 and 6
        {"Atenc\xC3\xA3o", "Atenc"},                 // the cut falls after a whole character
        {"Aten\xE7\xE3o", "Aten\xE7"},               // Windows-1252 bytes cut anywhere
        {"abc\xE2\x82\xAC", "abc  "},                // € is three bytes: 4 to 6
        {"abcd\xE2\x82\xAC", "abcd "},
        {"a\xE2\x82\xAC!!", "a\xE2\x82\xAC!"},      // fits whole
        {"abc\xF0\x9F\x98\x80", "abc  "},            // a four-byte character
        {"ab\xF0\x9F\x98\x80", "ab   "},
        {"abcd\xC3", "abcd\xC3"},                     // a lead byte alone is a character
        {"abcd\xC3z", "abcd\xC3"},
        {"abcd\xE0\x80\x80", "abcd\xE0"},            // an overlong form is not UTF-8
        {"\xA7\xA7\xA7\xA7\xA7\xA7", "\xA7\xA7\xA7\xA7\xA7"},  // stray continuation bytes
    };
    for (const Case& c : cases) {
        const FixedText<5> t(c.text);
        EXPECT_EQ(t.view(), c.five_bytes) << c.text;
    }
}

TEST(FixedText, ReadingATextIntoAShortFieldCutsBetweenCharacters) {
    FixedText<5> field;
    ASSERT_EQ(platform::read_list_from_text("'Aten\xC3\xA7\xC3\xA3o'", {platform::text_target(field)}), 0);
    EXPECT_EQ(field.view(), "Aten ");
    FixedText<6> longer;
    ASSERT_EQ(platform::read_list_from_text("'Aten\xC3\xA7\xC3\xA3o'", {platform::text_target(longer)}), 0);
    EXPECT_EQ(longer.view(), "Aten\xC3\xA7");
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
