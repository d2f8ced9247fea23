/*
 * Turns unit numbers into names and groups the same numbers into categories. A unit number is an
 * index into the name array, so a name's position is its identity, while the category lists hold
 * numbers and decide just the grouping and order. To show a category, a caller walks its numbers
 * and asks for each one's list text, which is the plain name except for a few reworded units. All
 * of it is constant data with static storage, so the pointers in the category table stay valid for
 * the whole run.
 */
#include "tables/ip/EngUnits.h"

#include <QString>
#include <iterator>

namespace {

// Names of the units 0 to 236.
const char* const kNames[] = {
    "square-meters", "square-feet", "milliamperes", "amperes", "ohms", "volts", "kilovolts", "megavolts",
    "volt-amperes", "kilovolt-amperes", "megavolt-amperes", "volt-amperes-reactive", "kilovolt-amperes-reactive",
    "megavolt-amperes-reactive", "degrees-phase", "power-factor", "joules", "kilojoules", "watt-hours",
    "kilowatt-hours", "btus", "therms", "ton-hours", "joules-per-kilogram-dry-air", "btus-per-pound-dry-air",
    "cycles-per-hour", "cycles-per-minute", "hertz", "grams-of-water-per-kilogram-dry-air",
    "percent-relative-humidity", "millimeters", "meters", "inches", "feet", "watts-per-square-foot",
    "watts-per-square-meter", "lumens", "luxes", "foot-candles", "kilograms", "pounds-mass", "tons",
    "kilograms-per-second", "kilograms-per-minute", "kilograms-per-hour", "pounds-mass-per-minute",
    "pounds-mass-per-hour", "watts", "kilowatts", "megawatts", "btus-per-hour", "housepower", "tons-refrigeration",
    "pascals", "kilopascals", "bars", "pounds-force-per-square-inch", "centimeters-of-water", "inches-of-water",
    "millimeters-of-mercury", "centimeters-of-mercury", "inches-of-mercury", "degrees-Celsius", "degrees-Kelvin",
    "degrees-Fahrenheit", "degree-days-Celsius", "degree-days-Fahrenheit", "years", "months", "weeks", "days",
    "hours", "minutes", "seconds", "meters-per-second", "kilometers-per-hour", "feet-per-second", "feet-per-meters",
    "miles-per-hour", "cubic-feet", "cubic-meters", "imperial-gallons", "liters", "us-gallons",
    "cubic-feet-per-minute", "cubic-meters-per-second", "imperial-gallons-per-minute", "liters-per-second",
    "liters-per-minute", "us-gallons-per-minute", "degrees-angular", "degrees-Celsius-per-hour",
    "degrees-Celsius-per-minute", "degrees-Fahrenheit-per-hour", "degrees-Fahrenheit-per-minute", "no-units",
    "parts-per-million", "parts-per-billion", "percent", "percent-per-second", "per-minute", "per-second",
    "psi-per-degree-Fahrenheit", "radiants", "revolutions-per-minute", "currency1", "currency2", "currency3",
    "currency4", "currency5", "currency6", "currency7", "currency8", "currency9", "currency10", "square-inches",
    "square-centimeters", "btus-per-pound", "centimeters", "pounds-mass-per-second", "delta-degrees-Fahrenheit",
    "delta-degrees-Kelvin", "kilohms", "megohms", "millivolts", "kilojoules-per-kilogram", "megajoules",
    "joules-per-degree-Kelvin", "btus-per-kilogram-degree-Kelvin", "kilohertz", "megahertz", "per-hour", "milliwatts",
    "hectopascals", "millibars", "cubic-meters-per-hour", "liters-per-hour", "kilowatt-hours-per-square-meter",
    "kilowatt-hours-per-square-foot", "megajoules-hours-per-square-meter", "megajoules-hours-per-square-foot",
    "watts-per-square-meter-degree-kelvin", "cubic-feet-per-second", "percent-obscuration-per-foot",
    "percent-obscuration-per-meter", "milliohms", "megawatt-hours", "kilo-btus", "mega-btus",
    "kilojoules-per-kilogram-dry-air", "megajoules-per-kilogram-dry-air", "kilojoules-per-degree-Kelvin",
    "megajoules-per-degree-Kelvin", "newton", "grams-per-second", "grams-per-minute", "tons-per-hour",
    "kilo-btus-per-hour", "hundredths-seconds", "milliseconds", "newton-meters", "millimeters-per-second",
    "millimeters-per-minute", "meters-per-minute", "meters-per-hour", "cubic-meters-per-minute",
    "meters-per-second-per-second", "amperes-per-meter", "amperes-per-square-meter", "ampere-square-meters", "farads",
    "henrys", "ohm-meters", "siemens", "siemens-per-meter", "teslas", "volts-per-degree-Kelvin", "volts-per-meter",
    "webers", "candelas", "candelas-per-square-meter", "degrees-Kelvin-per-hour", "degrees-Kelvin-per-minute",
    "joule-seconds", "radians-per-second", "square-meters-per-Newton", "kilograms-per-cubic-meter", "newton-seconds",
    "newtons-per-meter", "watts-per-meter-per-degree-Kelvin", "microsiemens", "cubic-feet-per-hour",
    "us-gallons-per-hour", "kilometers", "micrometers", "grams", "milligrams", "milliliters",
    "milliliters-per-second", "decibels", "decibels-millivolt", "decibels-volt", "millisiemens",
    "watt-hours-reactive", "kilowatt-hours-reactive", "megawatt-hours-reactive", "millimeters-of-water", "per-mille",
    "grams-per-gram", "kilograms-per-kilogram", "grams-per-kilogram", "milligrams-per-gram",
    "milligrams-per-kilogram", "grams-per-milliliter", "grams-per-liter", "milligrams-per-liter",
    "micrograms-per-liter", "grams-per-cubic-meter", "milligrams-per-cubic-meter", "micrograms-per-cubic-meter",
    "nanograms-per-cubic-meter", "grams-per-cubic-centimeter", "becquerels", "kilobecquerels", "megabecquerels",
    "gray", "milligray", "microgray", "sieverts", "millisieverts", "microsieverts", "microsieverts-per-hour",
    "decibels-a", "nephelometric-turbidity-unit", "pH", "grams-per-square-meter", "minutes-per-degree-kelvin",
};

// Together the lists below hold each number from 0 to 236 exactly once, 237 entries for 237 names.
// A name added to the array therefore also needs its number in one of them, or no category offers
// it; moving a unit means taking it out of its old list.
const int kCat0[] = {166};
// The order is the one shown, not numeric: square meters (0) and square centimeters (116) come
// before square feet (1) and square inches (115). Sorting the numbers would mix the two systems.
const int kCat1[] = {0, 116, 1, 115};
const int kCat2[] = {105, 106, 107, 108, 109, 110, 111, 112, 113, 114};
// Wider than current and voltage: phase angle (14), power factor (15) and the decibel units (199
// to 201) are here too.
const int kCat3[] = {2, 3, 167, 168, 169, 199, 200, 201, 170, 171, 4, 172, 145, 122, 123, 190, 202, 173, 174, 175, 5, 124, 6, 7, 8, 9, 10, 11, 12, 13, 176, 177, 14, 15, 178};
const int kCat4[] = {16, 17, 125, 126, 18, 19, 146, 203, 204, 205, 20, 147, 148, 21, 22};
const int kCat5[] = {23, 149, 150, 24, 117};
const int kCat6[] = {127, 151, 152, 128};
// A list of one is still an array, so the category table can take its pointer and size like the
// others.
const int kCat7[] = {153};
// Per-hour (131) belongs here, but per-minute (100) and per-second (101) are in the "Other" list.
const int kCat8[] = {25, 26, 27, 129, 130, 131};
const int kCat9[] = {28, 29};
const int kCat10[] = {194, 30, 118, 193, 31, 32, 33};
const int kCat11[] = {179, 180, 34, 35, 36, 37, 38};
const int kCat12[] = {196, 195, 39, 40, 41};
const int kCat13[] = {154, 155, 42, 43, 44, 119, 45, 46, 156};
const int kCat14[] = {132, 47, 48, 49, 50, 157, 51, 52};
const int kCat15[] = {53, 133, 54, 134, 55, 56, 206, 57, 58, 59, 60, 61};
// The Kelvin rates (181, 182) are here, while the Celsius and Fahrenheit rates (91 to 94) are in
// "Other".
const int kCat16[] = {62, 63, 181, 182, 64, 65, 66, 120, 121};
const int kCat17[] = {67, 68, 69, 70, 71, 72, 73, 158, 159};
const int kCat18[] = {160};
const int kCat19[] = {161, 162, 74, 163, 164, 75, 76, 77, 78};
const int kCat20[] = {79, 80, 81, 197, 82, 83};
const int kCat21[] = {142, 84, 191, 85, 165, 135, 86, 198, 87, 88, 136, 89, 192};
// Takes what no other list holds, among it no-units (95) and percent (98), and ends with the
// unbroken run 207 to 236.
const int kCat22[] = {90, 91, 92, 93, 94, 183, 186, 137, 138, 139, 140, 95, 187, 188, 96, 97, 98, 143, 144, 99, 100, 101, 102, 103, 184, 104, 185, 189, 141, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236};

} // namespace

// Alphabetical by name, except that "Other" comes last. The counts come from the arrays
// themselves, so a longer list needs no change here. A new category needs a larger
// Eng_Unit_Category_Count: with too many entries the array does not compile, and with too few the
// rest would have null pointers and a count of 0. The header's extern declaration gives this const
// array external linkage.
const TEngUnitCategory Eng_Unit_Categories[Eng_Unit_Category_Count] = {
    {"Acceleration", kCat0, static_cast<int>(std::size(kCat0))},
    {"Area", kCat1, static_cast<int>(std::size(kCat1))},
    {"Currency", kCat2, static_cast<int>(std::size(kCat2))},
    {"Electrical", kCat3, static_cast<int>(std::size(kCat3))},
    {"Energy", kCat4, static_cast<int>(std::size(kCat4))},
    {"Enthalpy", kCat5, static_cast<int>(std::size(kCat5))},
    {"Entropy", kCat6, static_cast<int>(std::size(kCat6))},
    {"Force", kCat7, static_cast<int>(std::size(kCat7))},
    {"Frequency", kCat8, static_cast<int>(std::size(kCat8))},
    {"Humidity", kCat9, static_cast<int>(std::size(kCat9))},
    {"Length", kCat10, static_cast<int>(std::size(kCat10))},
    {"Light", kCat11, static_cast<int>(std::size(kCat11))},
    {"Mass", kCat12, static_cast<int>(std::size(kCat12))},
    {"Mass Flow", kCat13, static_cast<int>(std::size(kCat13))},
    {"Power", kCat14, static_cast<int>(std::size(kCat14))},
    {"Pressure", kCat15, static_cast<int>(std::size(kCat15))},
    {"Temperature", kCat16, static_cast<int>(std::size(kCat16))},
    {"Time", kCat17, static_cast<int>(std::size(kCat17))},
    {"Torque", kCat18, static_cast<int>(std::size(kCat18))},
    {"Velocity", kCat19, static_cast<int>(std::size(kCat19))},
    {"Volume", kCat20, static_cast<int>(std::size(kCat20))},
    {"Volumetric Flow", kCat21, static_cast<int>(std::size(kCat21))},
    {"Other", kCat22, static_cast<int>(std::size(kCat22))},
};

// Looks the number up directly as an index, so the cost is the same for any unit and no name is
// searched for.
QString Desc_Unit(int Num_Unit)
{
    // The bound follows the array's size, now 237: 236 gives the last name, while 237 and -1 give
    // "unknown" instead of reading outside the array.
    if (Num_Unit < 0 || Num_Unit >= static_cast<int>(std::size(kNames)))
        return QStringLiteral("unknown");
    // The names are plain ASCII, so the Latin-1 conversion keeps them as they are.
    return QString::fromLatin1(kNames[Num_Unit]);
}

// Tries the reworded units first and leaves the rest to Desc_Unit, so a number without a name
// gives "unknown" here as well. The two texts can differ, so a list text must not be matched
// against Desc_Unit to find its number.
QString Eng_Unit_List_Text(int Num_Unit)
{
    // Three entries of the lists carry a wording of their own.
    switch (Num_Unit) {
    // Desc_Unit gives "ohm-meters" for this one.
    case 172:
        return QStringLiteral("ohms-meters");
    // For 139 and 140 the name array says "megajoules-hours-per-square-" where the list says
    // "megajoules-per-square-".
    case 139:
        return QStringLiteral("megajoules-per-square-meter");
    case 140:
        return QStringLiteral("megajoules-per-square-foot");
    default:
        return Desc_Unit(Num_Unit);
    }
}
