/*
 * Keeps the hair records in memory and lets callers change them one field at a time. The getters
 * return copies, so a caller can alter the hair only through the setters. The constructor fills
 * both shift tables from one constant table, and no method writes to them afterwards. To start
 * over, initInMap clears both kinds of record and also turns five-piece mode on, which the two
 * clear methods leave alone.
 */
#include "manage/HairDataContral.h"

#include "engine/base/Log.h"

namespace {
// Each row is hue, saturation, brightness in the field order of HairColorShift, so index 2 turns
// the hue by 78 degrees and lowers saturation by 14 and brightness by 3. The row's place is the
// colour index, so reordering the rows changes what existing indices mean.
const HairColorShift kColorShifts[HairDataContral::kColorCount] = {
    {-125, 0, 8}, {-22, 7, 3}, {78, -14, -3}, {-43, -8, 0}, {17, -15, 0}, {135, -13, 12},
};

// Callers pass their own __func__ as the operation, so the log names the public method that got
// the bad index. With five pieces, 4 passes, while 5 and -1 are logged and refused.
bool isPieceIndex(int index, const char* operation) {
    if (index >= 0 && index < HairDataContral::kPieceCount)
        return true;
    engine::log("HairDataContral::%s: piece index %d out of range 0..%d", operation, index,
                HairDataContral::kPieceCount - 1);
    return false;
}

bool isColorIndex(int index, const char* operation) {
    if (index >= 0 && index < HairDataContral::kColorCount)
        return true;
    engine::log("HairDataContral::%s: colour index %d out of range 0..%d", operation, index,
                HairDataContral::kColorCount - 1);
    return false;
}
} // namespace

HairDataContral::HairDataContral() {
    for (int i = 0; i < kColorCount; ++i) {
        _pureColors[i] = kColorShifts[i];
        _pickColors[i] = kColorShifts[i];
    }
    clear5Piece();
    clearFix();
}

void HairDataContral::clear5Piece() {
    // The reference matters: a copy would be reset and thrown away. A fresh record has style 6,
    // length 1 and its colours at 0.
    for (PieceHairData& p : _pieces)
        p = PieceHairData();
}

void HairDataContral::clearFix() {
    _fixHair = FixHairData();
}

void HairDataContral::initInMap() {
    clearFix();
    clear5Piece();
    setIsUse5Piece(true);
}

void HairDataContral::set5PieceStyle(int index, int style) {
    if (isPieceIndex(index, __func__))
        _pieces[index].style = style;
}

void HairDataContral::set5PieceLength(int index, int length) {
    if (isPieceIndex(index, __func__))
        _pieces[index].length = length;
}

// Zeroing the other two keeps at most one of the three colours set: after pure colour 3, a call
// with grade colour 2 leaves 2, 0, 0. Passing 0 therefore clears all three.
void HairDataContral::set5PieceGradeColor(int index, int color) {
    if (isPieceIndex(index, __func__)) {
        _pieces[index].gradeColor = color;
        _pieces[index].colorful = 0;
        _pieces[index].pureColor = 0;
    }
}

void HairDataContral::set5PieceColorful(int index, int color) {
    if (isPieceIndex(index, __func__)) {
        _pieces[index].colorful = color;
        _pieces[index].gradeColor = 0;
        _pieces[index].pureColor = 0;
    }
}

void HairDataContral::set5PiecePureColor(int index, int color) {
    if (isPieceIndex(index, __func__)) {
        _pieces[index].pureColor = color;
        _pieces[index].gradeColor = 0;
        _pieces[index].colorful = 0;
    }
}

void HairDataContral::set5PiecePickColor(int index, int color) {
    if (isPieceIndex(index, __func__))
        _pieces[index].pickColor = color;
}

void HairDataContral::setFixGradeColor(int color) {
    _fixHair.gradeColor = color;
    _fixHair.colorful = 0;
    _fixHair.pureColor = 0;
}

void HairDataContral::setFixColorful(int color) {
    _fixHair.colorful = color;
    _fixHair.gradeColor = 0;
    _fixHair.pureColor = 0;
}

void HairDataContral::setFixPureColor(int color) {
    _fixHair.pureColor = color;
    _fixHair.gradeColor = 0;
    _fixHair.colorful = 0;
}

// A bad index gives a default record, which the caller cannot tell from a piece that was just
// cleared.
PieceHairData HairDataContral::getOnePieceHair(int index) const {
    return isPieceIndex(index, __func__) ? _pieces[index] : PieceHairData();
}

HairColorShift HairDataContral::getPureColorOne(int index) const {
    return isColorIndex(index, __func__) ? _pureColors[index] : HairColorShift();
}

HairColorShift HairDataContral::getPickColorOne(int index) const {
    return isColorIndex(index, __func__) ? _pickColors[index] : HairColorShift();
}
