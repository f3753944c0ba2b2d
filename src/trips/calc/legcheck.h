#pragma once
// The numbers of a leg, checked before its model runs: every number one its field can hold, and
// per means of transport every number field the model reads filled in, the fields it divides by
// above 0, shares and percentages within 0..100 and the ranges of the trip window's range-checked
// edits. A leg that fails is refused with a message naming the field; nothing of the leg is
// changed.
//
// A model's own fields go into its mode's list in legcheck.cpp (legNumberRules).
#include "common/side.h"

#include <QString>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace vorn::db {
class Dataset;
}

namespace vorn::trips {

struct RangeField;

// Mode number of a leg's Type: passenger "Bil" 1 .. "Færge" 5, freight "Varebil" 1 ..
// "Godsfærge" 5, exact text; anything else 0.
int TransportModeNo(Side side, const QString &type);

enum class LegRule {
    Number, // a number, with no bound of its own
    Positive, // above 0 (the model divides by it) and at most kLargestLegNumber
    NotNegative, // 0 up to kLargestLegNumber: a load, share of a vehicle, per-km value or reading
    Percent, // 0..100
    Range, // the range of the trip window's range-checked edit rangeEdit (rangecheck.h)
};

// No count of persons or tonnes, distance, share or per-km value of a trip comes near it, and the
// models' products of such numbers stay finite.
inline constexpr double kLargestLegNumber = 1e9;

// The caption the user sees for a field of a leg of the mode, in quotes, or the field's name.
QString legFieldCaption(Side side, int mode, const QString &field);

// The number in a number field of the leg, or nullopt when the field is empty (NULL or a blank
// text). Read on a leg that passed LegNumberCheck::checkReadable, which refuses any other text.
std::optional<double> filledNumber(const db::Dataset &leg, int field);

// The drives of a car (its FuelType), each of which reads fields of its own.
struct CarDrive {
    enum : unsigned {
        Petrol = 1, // "Benzin"
        Diesel = 2, // "Diesel"
        Hybrid = 4, // "Hybrid"
        Electric = 8, // "El"
        Combustion = Petrol | Diesel | Hybrid,
        Electricity = Hybrid | Electric,
    };
};

// A rule on a number field of the mode's legs. While it holds, the field must hold a number
// (NULL or an empty text refuses the leg, unless emptyHasValue) within the rule's bounds.
struct LegNumberRule {
    const char *field;
    LegRule rule;
    const char *onlyIf = nullptr; // a Yes/No field: the rule holds only while it is set
    const char *rangeEdit = nullptr; // Range: the edit whose range applies
    const char *unless = nullptr; // a Yes/No field: the rule holds only while it is not set
    unsigned drives = 0; // CarDrive bits: the rule holds only for a car of one of these drives
    // Empty, the field has a value of its own (a road share 0 %, a train's production method 1),
    // which the model gets by reading the empty field as 0.
    bool emptyHasValue = false;
};

// The rules of mode 1..5 of a side (the mode numbers of TransportModeNo); empty for other modes.
std::span<const LegNumberRule> legNumberRules(Side side, int mode);

// The numbers the rules let through in a field of a leg of the mode, whatever the rules'
// conditions (a number typed now counts once they hold), for the edits to refuse the rest at
// once. A Range rule gives its edit's range when that is fixed; one that follows the leg (a
// capacity, the speeds' means of transport) is its edit's own to check.
struct LegFieldLimits {
    double lowest = std::numeric_limits<double>::lowest();
    bool aboveLowest = false; // lowest itself is refused (Positive)
    double highest = std::numeric_limits<double>::max();
};
LegFieldLimits legFieldLimits(Side side, int mode, const QString &field);

class LegNumberCheck {
public:
    explicit LegNumberCheck(Side side) : m_side(side) {}

    // Empty when the current leg's numbers may go to the model of mode; otherwise the reason,
    // naming the field by its caption ("Feltet \"Afstand (km)\" er -5, men skal være større end 0.").
    QString check(const db::Dataset &leg, int mode);
    // The first part of check: every number field holds a number its field can hold (finite, a
    // Single within its range, an integer within 32 bits), or nothing; never a text.
    QString checkReadable(const db::Dataset &leg);
    // The second part: the mode's rules, on a leg that passed checkReadable.
    QString checkRules(const db::Dataset &leg, int mode) { return checkRules(leg, mode, -1); }
    // Both parts on one field alone: what the run says of the number in it.
    QString checkField(const db::Dataset &leg, int mode, const QString &field);

private:
    struct Resolved {
        int field = -1;
        int onlyIf = -1;
        int unless = -1;
        const LegNumberRule *rule = nullptr;
        const RangeField *range = nullptr; // Range: its edit's range, null when none
        bool single = false; // a Single: printed with the digits it holds
    };
    struct NumberField {
        int index;
        bool integer; // a Long: 32 bits
        bool single; // a Single
    };
    void resolve(const db::Dataset &leg);
    // The refusal of a number field that holds no number it can hold; empty when it does.
    QString unreadable(const db::Dataset &leg, const NumberField &n) const;
    // onlyField: the rules on this field alone (-1: every rule).
    QString checkRules(const db::Dataset &leg, int mode, int onlyField);
    // The CarDrive bit of the leg's FuelType; 0 for a text the car model does not know.
    unsigned carDrive(const db::Dataset &leg) const;

    Side m_side;
    const db::Dataset *m_resolvedFor = nullptr;
    int m_resolvedFields = -1;
    std::vector<NumberField> m_numeric; // the leg's number fields
    int m_typeField = -1; // the leg's Type, which the speeds' ranges read
    int m_fuelTypeField = -1; // the car's drive
    std::vector<Resolved> m_rules[6];
};

} // namespace vorn::trips
