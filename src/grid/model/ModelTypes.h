#pragma once
// The plain value types the grid model stands on. The model owns them so that it needs nothing above it;
// platform/Types.h, platform/GridCoord.h and grid/foundation/GridTypes.h take them from here under the same names.
#include <cstdint>
#include <functional>
#include <stdexcept>

class QObject;

// $00BBGGRR; a high byte of $FF marks system colour nn in the low byte.
using TColor = std::uint32_t;

constexpr TColor RGB(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
constexpr int GetRValue(TColor c) { return int(c & 0xFF); }
constexpr int GetGValue(TColor c) { return int((c >> 8) & 0xFF); }
constexpr int GetBValue(TColor c) { return int((c >> 16) & 0xFF); }

// The toolkit grid's cell coordinates.
struct TGridCoord {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

// A block of cells; all four edges are inclusive.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Contains(int ACol, int ARow) const { return ACol >= Left && ACol <= Right && ARow >= Top && ARow <= Bottom; }
    friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

// Days since 30 December 1899, the time of day as the fraction.
using TDateTime = double;

// The toolkit's conversion error (bad number text, a date that does not exist).
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The toolkit's error for a typecast to a class the object is not of.
class EInvalidCast : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The toolkit's list index error.
class EListError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

enum class TColumnCalcType { acNONE, acSUM, acAVG, acCOUNT, acMIN, acMAX, acSPREAD, acCUSTOM, acDISTINCT, acSTDDEV };

// A cell's list or picture changed.
using TImageChangeEvent = std::function<void(QObject* Sender, int Acol, int Arow)>;
