#pragma once
// The validated number input of the trip windows and of the passenger ferry's question for the
// persons per car: a modal input dialog that comes back until the user has typed a number inside
// the range.
#include <QString>

namespace vorn::ui {
class Ui;
}

namespace vorn {

// True when no number can be accepted: the maximum lies below the minimum (or a bound is not a
// number). Such a range must never reach the dialog, which could then not be left.
bool isEmptyRange(double min, double max);

// Asks for a number until the typed text is a number with MyMin - 0.0001 < value < MyMax + 0.0001
// (when CheckLimit). The dialog's title is MyCaption1 + " " + the rejected text, its prompt MyText,
// its field first holds the text of MyValue. Cancel keeps the field's text and counts as OK.
// A text that is not a number gets "Der skal tastes et tal." and the dialog again; the last number
// read (0 when none) is then range-tested, and when it lies outside it replaces the field's text
// and the title's second part. A value inside the tolerance is returned as typed, not clamped.
// An empty range (isEmptyRange) opens no dialog and returns MyValue: callers that can meet one
// test it first and keep their field as it was.
double GetCorrectValue(ui::Ui &ui, const QString &MyCaption1, const QString &MyCaption2, const QString &MyText,
                       double MyValue, double MyMin, double MyMax, bool CheckLimit);

} // namespace vorn
