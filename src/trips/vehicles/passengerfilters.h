#pragma once
// The filter texts of the passenger vehicle lists. They are evaluated by the catalogue datasets;
// every text from the data or the user is quoted, so a place named with an apostrophe cannot
// break a filter.
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

namespace vorn::db {
class Dataset;
class KeyedLookup;
} // namespace vorn::db

namespace vorn::trips {

class TripSession;

// A text as a quoted filter literal: 'it''s'.
QString filterQuoted(const QString &text);

// The flight list: the routes from the From place, and to the To place when that is set too.
// Empty when no From place is set (the list is then not filtered).
QString flightFilter(const QString &fraBy, const QString &tilBy);

// The ferry list, by place numbers: routes that touch the From place, or that join the two
// places in either direction when the To place is set. Empty without a From place.
QString ferryFilter(bool fromShown, qint64 fraByNr, bool toShown, qint64 tilByNr);

// The boarding forms of a ferry kind ("Lille", "Konventionel", "Hurtig", "Passager"; any other
// kind filters by nothing), leaving out boarding by bus when no bus is on board and by car when no
// car is. The terms are joined only where present, so an unknown kind still gives a valid text.
QString boardingFilter(const QString &ferrySubtype, bool noBuses, bool noCars);

// The fuels offered for a means of transport and drive; electricity is offered alike to every
// electric vehicle.
QString fuelFilter(const QString &type, const QString &fuelType);

// Which of the product or bus kinds serve the current leg: its connection when both places are
// set, its From place when only that is set. The result is a catalogue filter such as
// "Subtype='Fjernbus' or Subtype='Bybus'", empty when neither place is set or nothing serves.
// The kinds are flag columns of the places; a name that is no such column counts as not serving.
class PossibleSubtypesFinder {
public:
    explicit PossibleSubtypesFinder(TripSession &session);

    QString PossibleSubtypes(const QStringList &subtypes);

private:
    TripSession &m_s;
};

} // namespace vorn::trips
