// The math-error handler's box for every kind, and its end of the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser_test_support.h"
#include "vektrum/expressions/math_error_handler.h"

namespace {

// The fixture records each message box and turns the end of the program into a ProgramExit
// exception, so a call that ends the program can be checked and the test goes on.
class MathErrorHandler : public parser_test::InterceptedEnd {};

TEST_F(MathErrorHandler, ShowsTheFunctionAndTheKindThenEndsWithStatus1) {
    struct Case {
        std::int32_t kind;
        std::string text;
    };
    // Kinds 1 to 6 show this head, which is the name cut to length 3 ("log") followed by the
    // kind's words, and kinds 5 and 6 share their words. Any other kind, such as 0, 7 or -1, shows
    // only the first sentence.
    const std::string head = "A error has occurred!  Function - log - \n       Error:  ";
    const std::vector<Case> cases = {
        {1, head + "Argument domain"},     {2, head + "Argument singularity"},
        {3, head + "Overflow range"},      {4, head + "Underflow range"},
        {5, head + "Loss of precision"},   {6, head + "Loss of precision"},
        {0, "A error has occurred!"},      {7, "A error has occurred!"},
        {-1, "A error has occurred!"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so boxes[0] is this case's box and not one left from an earlier
        // kind.
        boxes.clear();
        platform::MathErrorRecord record;
        record.kind = c.kind;
        std::int16_t return_code = 0;
        EXPECT_EQ(exit_status_of([&] {
                      vektrum::MATH_ERROR_HANDLER("log", 3, record, return_code);
                  }),
                  1)
            << c.kind;
        // The handler sets return_code to 1 before it ends the program, whatever the kind.
        EXPECT_EQ(return_code, 1);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.text) << c.kind;
        EXPECT_EQ(boxes[0].caption, "Attention");
        EXPECT_EQ(boxes[0].type, 48);
    }
}

// The shown name is the first `length` characters of "log10". A length of zero or below shows
// nothing, and 40 shows the whole name, not 40 characters.
TEST_F(MathErrorHandler, NameTakesOnlyTheGivenLength) {
    struct Case {
        std::int16_t length;
        std::string name;  // as shown
    };
    for (const Case& c : {Case{5, "log10"}, Case{3, "log"}, Case{0, ""}, Case{-4, ""},
                          Case{40, "log10"}}) {  // never past the end of the name
        boxes.clear();
        platform::MathErrorRecord record;
        record.kind = platform::kSingularity;
        std::int16_t return_code = 0;
        // The exit status is not checked here. Only the cut name in the box text matters.
        exit_status_of([&] { vektrum::MATH_ERROR_HANDLER("log10", c.length, record, return_code); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "A error has occurred!  Function - " + c.name +
                                     " - \n       Error:  Argument singularity")
            << c.length;
    }
}

}  // namespace
