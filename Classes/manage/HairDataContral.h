// The hair of the run: five-piece or fixed mode, the five piece records, the fixed record, and the colour
// shifts that the dye and make-up scenes apply to the hair images. Nothing is saved between runs.
#pragma once

#include "manage/SingleTon.h"

struct PieceHairData {
    int style = 6;
    int length = 1;
    int gradeColor = 0;
    int colorful = 0;
    int pureColor = 0;
    int pickColor = 0;
};

struct FixHairData {
    int style = 2;
    int gradeColor = 0;
    int colorful = 0;
    int pureColor = 0;
    int pickColor = 0;
};

// Hue in degrees, saturation and brightness in percent.
struct HairColorShift {
    float hue = 0;
    float saturation = 0;
    float brightness = 0;
};

// Grade, colourful and pure colours exclude each other; the pick colour combines with any of them.
// A piece index outside 0..4 or a colour index outside 0..5 is logged and skipped (getters answer a cleared
// record or no shift).
class HairDataContral : public SingleTon<HairDataContral> {
public:
    static constexpr int kPieceCount = 5;
    static constexpr int kColorCount = 6;

    void clear5Piece();
    void clearFix();
    // Each map visit: cleared records in five-piece mode.
    void initInMap();

    void set5PieceStyle(int piece, int style);
    void set5PieceLength(int piece, int length);
    void set5PieceGradeColor(int piece, int color);
    void set5PieceColorful(int piece, int color);
    void set5PiecePureColor(int piece, int color);
    void set5PiecePickColor(int piece, int color);

    void setFixStyle(int style) { _fixHair.style = style; }
    void setFixGradeColor(int color);
    void setFixColorful(int color);
    void setFixPureColor(int color);
    void setFixPickColor(int color) { _fixHair.pickColor = color; }

    void setIsUse5Piece(bool use) { _isUse5Piece = use; }
    bool getIsUse5Piece() const { return _isUse5Piece; }
    PieceHairData getOnePieceHair(int piece) const;
    FixHairData getFixHairData() const { return _fixHair; }
    HairColorShift getPureColorOne(int index) const;
    HairColorShift getPickColorOne(int index) const;

private:
    friend class SingleTon<HairDataContral>;
    HairDataContral();

    HairColorShift _pureColors[kColorCount];
    HairColorShift _pickColors[kColorCount];
    PieceHairData _pieces[kPieceCount];
    FixHairData _fixHair;
    bool _isUse5Piece = false;
};
