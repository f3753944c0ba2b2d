#pragma once
// Edit-state routines of the trip windows and small helpers of the vehicle and mode choice.
#include "common/side.h"

#include <QString>

namespace vorn::db {
class Dataset;
}

namespace vorn::app {
class Startup;
struct StartState;
} // namespace vorn::app

namespace vorn::trips {

// Puts the leg into edit state unless it already is or there is none; a failure leaves it as
// it was.
void EditTureT(db::Dataset &legs);
// Posts the leg unless it is only browsed; a failed post leaves it in edit state.
void PostIfEditing(db::Dataset &legs);

// The first 20 characters of a text (the leg's Trip_txt and short descriptions).
inline QString first20(const QString &text)
{
    return text.left(20);
}

// The default electricity production method the start window holds, number and text.
struct ElProdDefault {
    int number = 2;
    QString text = QStringLiteral("Gennemsnit");
};

// The start window's current default method.
ElProdDefault elProdDefault(const app::StartState &state);

// Writes the default method into the current leg: Elprod and its text (passenger Elprodtxt,
// freight ElProdTxt), putting the leg into edit state when it is not; nothing is posted. Every
// choice of a train or an electric vehicle goes through here.
void applyDefaultElProd(Side side, db::Dataset &legs, const ElProdDefault &method);

// The three calculation flags a chosen vehicle takes from the user's preferences (UserReg).
struct CalcFlags {
    bool MedregnUpstream = false;
    bool MedregnOvrForbrug = false;
    bool MedregnTomKorsel = false;
};

// The flags of the preferences row; all False without one (or without the start-up object).
CalcFlags calcFlags(const app::Startup *startup);

// Copies the three flags into the current leg (in edit state).
void applyCalcFlags(db::Dataset &legs, const CalcFlags &flags);

} // namespace vorn::trips
