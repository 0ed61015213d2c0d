/*
 * Checks the hair record of HairDataContral, which keeps data for five separate pieces beside one
 * fixed hair style, and the colour tables that go with them. Tests change the shared instance
 * through its setters, then compare whole records with their cleared values. Several tests rely on
 * finding the instance cleared, because they state all the fields they expect and not just the
 * ones they set.
 */
#include "manage/HairDataContral.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {
// Turns a record into a tuple so that one comparison covers all its fields; expected tuples must
// list them in this same order.
auto fields(const PieceHairData& p) {
    return std::make_tuple(p.style, p.length, p.gradeColor, p.colorful, p.pureColor, p.pickColor);
}
auto fields(const FixHairData& f) {
    return std::make_tuple(f.style, f.gradeColor, f.colorful, f.pureColor, f.pickColor);
}
auto fields(const HairColorShift& s) {
    return std::make_tuple(s.hue, s.saturation, s.brightness);
}

// Cleared does not mean all zero: a piece goes back to style 6 and length 1, the fixed hair to
// style 2, and only the colours go to 0.
void expectCleared(const HairDataContral& hair) {
    for (int i = 0; i < HairDataContral::kPieceCount; ++i)
        EXPECT_EQ(fields(hair.getOnePieceHair(i)), std::make_tuple(6, 1, 0, 0, 0, 0)) << "piece " << i;
    EXPECT_EQ(fields(hair.getFixHairData()), std::make_tuple(2, 0, 0, 0, 0));
}

TEST(HairDataContral, StartsClearedInFixedMode) {
    HairDataContral* hair = HairDataContral::getInstance();
    EXPECT_EQ(hair, HairDataContral::getInstance());
    expectCleared(*hair);
    EXPECT_FALSE(hair->getIsUse5Piece());
}

TEST(HairDataContral, MapVisitClearsEverythingIntoFivePieceMode) {
    HairDataContral* hair = HairDataContral::getInstance();
    for (int i = 0; i < HairDataContral::kPieceCount; ++i) {
        // The values differ from the cleared ones, so a field that initInMap forgot would be
        // noticed.
        hair->set5PieceStyle(i, i + 1);
        hair->set5PieceLength(i, 3);
        hair->set5PieceColorful(i, 2);
        hair->set5PiecePickColor(i, 4);
    }
    hair->setFixStyle(5);
    hair->setFixGradeColor(3);
    hair->setFixPickColor(1);
    hair->initInMap();
    EXPECT_TRUE(hair->getIsUse5Piece());
    expectCleared(*hair);
}

TEST(HairDataContral, ClearsAreSeparate) {
    HairDataContral* hair = HairDataContral::getInstance();
    hair->set5PieceStyle(0, 3);
    hair->setFixStyle(4);
    // Each clear is checked while the other half still holds a changed style: clearFix must leave
    // piece 0 at 3, and clear5Piece then takes it to 6.
    hair->clearFix();
    EXPECT_EQ(hair->getOnePieceHair(0).style, 3);
    EXPECT_EQ(hair->getFixHairData().style, 2);
    hair->clear5Piece();
    EXPECT_EQ(hair->getOnePieceHair(0).style, 6);
}

// grade, colourful and pure exclude each other; pick survives all of them.
TEST(HairDataContral, ColourChoicesExcludeEachOtherButThePickColour) {
    enum Op { Grade, Colorful, Pure, Pick };
    struct Step {
        Op op;
        int value;
        int grade, colorful, pure, pick;
    };
    // The steps build on each other, so their order matters. Pick 5 then Pure 1 gives pure 1, pick
    // 5; Colorful 4 then sets pure back to 0 and keeps pick 5.
    const Step steps[] = {
        {Pick, 5, 0, 0, 0, 5}, {Pure, 1, 0, 0, 1, 5}, {Colorful, 4, 0, 4, 0, 5}, {Grade, 2, 2, 0, 0, 5},
        {Pure, 3, 0, 0, 3, 5}, {Pick, 6, 0, 0, 3, 6}, {Grade, 1, 1, 0, 0, 6},    {Colorful, 2, 0, 2, 0, 6},
    };
    HairDataContral* hair = HairDataContral::getInstance();
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "op " << s.op << " value " << s.value);
        // Piece 2 and the fixed hair get the same operation, as both must follow the same
        // exclusion rule.
        switch (s.op) {
        case Grade:
            hair->set5PieceGradeColor(2, s.value);
            hair->setFixGradeColor(s.value);
            break;
        case Colorful:
            hair->set5PieceColorful(2, s.value);
            hair->setFixColorful(s.value);
            break;
        case Pure:
            hair->set5PiecePureColor(2, s.value);
            hair->setFixPureColor(s.value);
            break;
        case Pick:
            hair->set5PiecePickColor(2, s.value);
            hair->setFixPickColor(s.value);
            break;
        }
        EXPECT_EQ(fields(hair->getOnePieceHair(2)),
                  std::make_tuple(6, 1, s.grade, s.colorful, s.pure, s.pick));
        EXPECT_EQ(fields(hair->getFixHairData()), std::make_tuple(2, s.grade, s.colorful, s.pure, s.pick));
    }
    // The other pieces are untouched.
    EXPECT_EQ(fields(hair->getOnePieceHair(1)), std::make_tuple(6, 1, 0, 0, 0, 0));
    EXPECT_EQ(fields(hair->getOnePieceHair(3)), std::make_tuple(6, 1, 0, 0, 0, 0));
}

TEST(HairDataContral, BothColourTablesHoldTheSixShifts) {
    // Each entry is hue, saturation, brightness, and its place in the list is the colour index.
    // The pure and pick tables must both match it.
    const HairColorShift expected[] = {
        {-125, 0, 8}, {-22, 7, 3}, {78, -14, -3}, {-43, -8, 0}, {17, -15, 0}, {135, -13, 12},
    };
    HairDataContral* hair = HairDataContral::getInstance();
    for (int i = 0; i < HairDataContral::kColorCount; ++i) {
        EXPECT_EQ(fields(hair->getPureColorOne(i)), fields(expected[i])) << "entry " << i;
        EXPECT_EQ(fields(hair->getPickColorOne(i)), fields(expected[i])) << "entry " << i;
    }
}

TEST(HairDataContral, BadIndexesAreLoggedAndSkipped) {
    HairDataContral* hair = HairDataContral::getInstance();
    engine::LogCapture capture;
    // Indexes 5 and 7 lie past the last piece and -1 before the first; each of the four calls must
    // log once and change no piece.
    hair->set5PieceStyle(5, 1);
    hair->set5PieceLength(-1, 3);
    hair->set5PiecePureColor(7, 2);
    hair->set5PiecePickColor(5, 2);
    expectCleared(*hair);
    EXPECT_EQ(capture.count("piece index"), 4u);

    // Reading a bad index gives a cleared piece. This comes after the count above, so anything
    // logged here cannot alter it.
    EXPECT_EQ(fields(hair->getOnePieceHair(5)), std::make_tuple(6, 1, 0, 0, 0, 0));
    // A seventh colour icon gets no shift rather than a read past the table.
    EXPECT_EQ(fields(hair->getPureColorOne(6)), std::make_tuple(0.f, 0.f, 0.f));
    EXPECT_EQ(fields(hair->getPickColorOne(-1)), std::make_tuple(0.f, 0.f, 0.f));
    EXPECT_TRUE(capture.contains("colour index 6 out of range 0..5"));
    EXPECT_TRUE(capture.contains("colour index -1 out of range 0..5"));
}
} // namespace
