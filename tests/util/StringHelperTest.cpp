/*
 * Runs tables of texts through two ways of cutting up a string: at a given delimiter, and at the
 * commas inside a pair of braces. A row holds the text and the pieces expected, and the loops
 * trace the text so that a failure names its row. Both functions append to the caller's list.
 */
#include "util/StringHelper.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
using Pieces = std::vector<std::string>;

struct SplitCase {
    std::string text;
    std::string delimiter;
    Pieces pieces;
};

// The number of pieces is one more than the number of delimiters found, so "a,b," gives three and
// an empty text gives one empty piece.
TEST(StringHelperSplit, KeepsEveryPieceIncludingEmptyOnes) {
    const SplitCase cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a,b,", ",", {"a", "b", ""}},
        {",a", ",", {"", "a"}},
        {"", ",", {""}},
        {"abc", ",", {"abc"}},
        {"a::b::", "::", {"a", "b", ""}},
        {"a:b::c", "::", {"a:b", "c"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\" at \"" + c.delimiter + "\"");
        Pieces out;
        StringHelper::split(c.text, c.delimiter, out);
        EXPECT_EQ(out, c.pieces);
    }
}

TEST(StringHelperSplit, AppendsToTheList) {
    Pieces out = {"kept"};
    StringHelper::split("x,y", ",", out);
    EXPECT_EQ(out, (Pieces{"kept", "x", "y"}));
}

TEST(StringHelperSplit, EmptyDelimiterKeepsTheTextWholeAndSaysSo) {
    engine::LogCapture capture;
    Pieces out;
    StringHelper::split("a,b", "", out);
    EXPECT_EQ(out, Pieces{"a,b"});
    EXPECT_TRUE(capture.contains("empty delimiter"));
}

struct FormCase {
    std::string text;
    bool ok;
    Pieces pieces;
};

// Text outside the braces is dropped and blanks inside are kept; empty, nested, reversed or
// unclosed braces fail.
TEST(StringHelperSplitWithForm, ReadsTheBraceForm) {
    const FormCase cases[] = {
        {"{12,34}", true, {"12", "34"}},
        {"{ 0.5 , 1 }", true, {" 0.5 ", " 1 "}},
        {"x{1}y", true, {"1"}},
        {"{a,,b}", true, {"a", "", "b"}},
        {"{}", false, {}},
        {"{1,{2}}", false, {}},
        {"}1{", false, {}},
        {"{1,2", false, {}},
        {"1,2}", false, {}},
        {"", false, {}},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        // The list starts with an entry, so a failed form is shown to leave it untouched.
        Pieces out = {"before"};
        EXPECT_EQ(StringHelper::splitWithForm(c.text, out), c.ok);
        Pieces expected = {"before"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(out, expected);
    }
}
} // namespace
