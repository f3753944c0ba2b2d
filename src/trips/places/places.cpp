#include "places.h"

#include "common/danishorder.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/keyedtable.h"
#include "platform/numbers/numbers.h"

#include <QCollator>
#include <algorithm>

namespace vorn::trips {

namespace {

const QString Alle = QStringLiteral("Alle");

std::optional<int> placeNumber(const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QList<PlaceRow> readRows(const db::Dataset &q)
{
    QList<PlaceRow> rows;
    rows.reserve(q.recordCount());
    for (int i = 0; i < q.recordCount(); ++i)
        rows.append({q.valueAt(i, QStringLiteral("bynr")).toInt(), q.valueAt(i, QStringLiteral("bynavn")).toString()});
    return rows;
}

// The value of a column of a looked-up row, the column named without regard to case.
bool flagOf(const QVariantMap &row, const QString &column)
{
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            return !it.value().isNull() && it.value().toInt() != 0;
    return false;
}

// For a ferry mode, the condition that a port is served by a ferry of the side's catalogue
// (reference or the user's own, either direction): a port without one would leave the ferry
// list empty. Empty for other modes.
QString servedByFerry(Side side, const QString &column)
{
    const bool passenger = side == Side::Passenger;
    if (column.compare(passenger ? u"Færge" : u"Godsfærge", Qt::CaseInsensitive) != 0)
        return {};
    const QString catalogue = passenger ? QStringLiteral("Pfrg") : QStringLiteral("Gfrg");
    return QStringLiteral(" AND EXISTS (SELECT 1 FROM ") + catalogue
           + QStringLiteral(" AS F WHERE F.FraNr = B.ByNr OR F.TilNr = B.ByNr)");
}

} // namespace

PlaceLeg placeLeg(const db::Dataset &legs)
{
    PlaceLeg leg;
    if (!legs.isActive() || legs.isEmpty())
        return leg;
    leg.FraByNr = placeNumber(legs.value(QStringLiteral("FraByNr")));
    leg.FraBy = legs.asString(QStringLiteral("FraBy"));
    leg.TilByNr = placeNumber(legs.value(QStringLiteral("TilByNr")));
    leg.TilBy = legs.asString(QStringLiteral("TilBy"));
    leg.Type = legs.asString(QStringLiteral("Type"));
    leg.Subtype = legs.asString(QStringLiteral("Subtype"));
    leg.Navn = legs.asString(QStringLiteral("Navn"));
    return leg;
}

QString TypeToNetField(const QString &modeText)
{
    const QString m = modeText.toLower();
    if (m == u"varebil" || m == u"lastbil")
        return QStringLiteral("bil");
    if (m == u"godstog")
        return QStringLiteral("tog");
    if (m == u"godsfærge")
        return QStringLiteral("godsfærge");
    if (m == u"fragtskib")
        return QStringLiteral("fragtskib");
    return {};
}

QString JoinNonEmpty(const QStringList &items, const QString &separator)
{
    QString out;
    bool first = true;
    for (const QString &item : items) {
        if (item.isEmpty())
            continue;
        if (!first)
            out += separator;
        out += item;
        first = false;
    }
    return out;
}

QString flagColumn(const QStringList &tableColumns, const QString &name)
{
    if (name.isEmpty())
        return {};
    for (const QString &c : tableColumns)
        if (c.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return {};
}

QString fromListColumn(Side side, const QString &modeText, const QString &subtype)
{
    const QString m = modeText.toLower();
    if (m.isEmpty())
        return Alle;
    if (side == Side::Passenger) {
        if (subtype.isEmpty() || m == u"bil" || m == u"færge")
            return m;
        return subtype;
    }
    const QString net = TypeToNetField(m);
    if (net == u"bil" || net == u"godsfærge")
        return net;
    return subtype.toLower();
}

QString toListColumn(Side side, const PlaceLeg &leg)
{
    if (side == Side::Passenger) {
        const QString &t = leg.Type;
        const bool roadOrTrain = t == u"Bil" || t == u"Bus" || t == u"Tog";
        if (t.isEmpty() || (!leg.Navn.isEmpty() && !roadOrTrain))
            return Alle;
        if (leg.Navn.isEmpty() || t == u"Bil" || t == u"Bus")
            return t.toLower();
        // A train leg with a product: the product's own network, else every train station.
        for (const char *net : {"Regionaltog", "HRLtog", "Stog", "Metro"})
            if (leg.Navn == QLatin1String(net))
                return leg.Navn;
        return QStringLiteral("tog");
    }
    const QString net = TypeToNetField(leg.Type);
    if (net.isEmpty())
        return Alle;
    if (net == u"bil" || net == u"godsfærge")
        return net;
    return leg.Subtype.toLower();
}

QString unknownColumnMessage(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("Der kan ikke vises steder, fordi transportmidlets type ikke er angivet. "
                              "Vælg transportmiddel og type igen.");
    return QStringLiteral("Der kan ikke vises steder for \"") + name
           + QStringLiteral("\", fordi stedtabellen ikke har en kolonne med det navn.");
}

void sortDanish(QList<PlaceRow> &rows)
{
    const QCollator collator = danishCollator();
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const PlaceRow &a, const PlaceRow &b) { return collator.compare(a.ByNavn, b.ByNavn) < 0; });
}

PlaceList MuligeFra(db::Dataset &FraQ, Side side, const QString &modeText, const PlaceLeg &leg,
                    const QStringList &tableColumns)
{
    FraQ.close();
    const QString wanted = fromListColumn(side, modeText, leg.Subtype);
    const QString column = flagColumn(
        tableColumns.isEmpty() ? FraQ.connection().columns(QStringLiteral("PByNavne")) : tableColumns, wanted);
    if (column.isEmpty())
        return {{}, unknownColumnMessage(wanted)};
    QString sql = QStringLiteral("SELECT B.ByNr AS bynr, B.ByNavn AS bynavn FROM PByNavne AS B WHERE B.")
                  + db::quoteIdent(column) + QStringLiteral(" <> 0");
    FraQ.setSql(sql + servedByFerry(side, column) + QStringLiteral(" ORDER BY B.ByNavn"));
    FraQ.open();
    PlaceList out{readRows(FraQ), {}};
    sortDanish(out.rows);
    return out;
}

QString toListSql(const QString &column)
{
    return QStringLiteral("SELECT B.ByNr AS bynr, B.ByNavn AS bynavn FROM PForbnd AS F INNER JOIN PByNavne AS B "
                          "ON F.Til = B.ByNr WHERE F.Fra = ? AND F.")
           + db::quoteIdent(column) + QStringLiteral(" <> 0 ORDER BY B.ByNavn");
}

PlaceList MuligeTil(db::Dataset &TilQ, Side side, const PlaceLeg &leg, const QStringList &tableColumns)
{
    TilQ.close();
    const QString wanted = toListColumn(side, leg);
    const QString column = flagColumn(
        tableColumns.isEmpty() ? TilQ.connection().columns(QStringLiteral("PForbnd")) : tableColumns, wanted);
    if (column.isEmpty())
        return {{}, unknownColumnMessage(wanted)};
    if (!leg.FraByNr)
        return {};
    TilQ.setSql(toListSql(column), QVariantList{*leg.FraByNr});
    TilQ.open();
    PlaceList out{readRows(TilQ), {}};
    sortDanish(out.rows);
    return out;
}

// --- Road distance --------------------------------------------------------------------------

std::optional<RoadSplit> splitRoadDistance(double Land, double By, double Motor, double MotorB)
{
    const double T = Land + By + Motor + MotorB;
    if (T < 0)
        return std::nullopt;
    if (T == 0)
        return RoadSplit{40, 35, 20, 5, 0};
    auto R1 = [](double x) { return numbers::roundIntHalfUp(x, 1); };
    RoadSplit s;
    s.DPctVejL = R1(Land / T * 100);
    s.DPctVejB = R1(By / T * 100);
    s.DPctMotL = R1(Motor / T * 100);
    const double rest = 100 - s.DPctVejL - s.DPctVejB - s.DPctMotL;
    if (rest < -0.05) {
        // The three rounded up past 100 (81.25 and 18.75 give 81.3 and 18.8): the largest gives
        // the excess back, so that the four still add up to 100 and none is negative.
        double *largest = &s.DPctVejL;
        for (double *share : {&s.DPctVejB, &s.DPctMotL})
            if (*share > *largest)
                largest = share;
        *largest = R1(*largest + rest);
        s.DPctMotB = 0;
    } else {
        s.DPctMotB = R1(rest);
    }
    s.Dist = T / 10;
    return s;
}

void writeRoadSplit(db::Dataset &legs, const RoadSplit &split)
{
    // In the leg's field order (positions 6 to 10).
    legs.setValue(QStringLiteral("Dist"), split.Dist);
    legs.setValue(QStringLiteral("DPctVejB"), split.DPctVejB);
    legs.setValue(QStringLiteral("DPctVejL"), split.DPctVejL);
    legs.setValue(QStringLiteral("DPctMotB"), split.DPctMotB);
    legs.setValue(QStringLiteral("DPctMotL"), split.DPctMotL);
}

RoadDistance fillRoadDistance(db::Dataset &legs, db::KeyedTable &VejAfstandT)
{
    const std::optional<int> fra = placeNumber(legs.value(QStringLiteral("FraByNr")));
    const std::optional<int> til = placeNumber(legs.value(QStringLiteral("TilByNr")));
    if (!fra || !til)
        return RoadDistance::NoPlace;
    const QVariantMap row = VejAfstandT.find({*fra, *til});
    if (row.isEmpty())
        return RoadDistance::NoRow;
    double len[4];
    int i = 0;
    for (const char *f : {"Land", "By", "Motor", "MotorB"}) {
        // An empty length would pass for 0 km: such a row counts as missing.
        const QVariant v = row.value(QLatin1String(f));
        bool ok = false;
        len[i++] = v.toDouble(&ok);
        if (v.isNull() || !ok)
            return RoadDistance::NoRow;
    }
    const std::optional<RoadSplit> split = splitRoadDistance(len[0], len[1], len[2], len[3]);
    if (!split)
        return RoadDistance::Unchanged;
    writeRoadSplit(legs, *split);
    return RoadDistance::Written;
}

QString noRoadDistanceMessage(const QString &from, const QString &to)
{
    return QStringLiteral("Der findes ingen vejafstand mellem ") + from + QStringLiteral(" og ") + to
           + QStringLiteral(". Afstanden og fordelingen på vejtyper er ikke ændret.");
}

// --- Availability ---------------------------------------------------------------------------

PlaceState placeState(const PlaceLeg &leg)
{
    if (!leg.TilBy.isEmpty())
        return PlaceState::To;
    if (!leg.FraBy.isEmpty())
        return PlaceState::From;
    return PlaceState::None;
}

std::optional<QList<bool>> placeFlags(db::Connection &system, const PlaceLeg &leg, const QStringList &columns)
{
    const PlaceState state = placeState(leg);
    if (state == PlaceState::None)
        return std::nullopt;
    QVariantMap row;
    // A pair that PForbnd does not hold (places set by a ferry or flight route, say) is judged
    // by its From place.
    if (state == PlaceState::To && leg.FraByNr && leg.TilByNr)
        row = db::KeyedLookup(system, QStringLiteral("PForbnd"), {QStringLiteral("Fra"), QStringLiteral("Til")})
                  .find({*leg.FraByNr, *leg.TilByNr});
    if (row.isEmpty() && leg.FraByNr)
        row = db::KeyedLookup(system, QStringLiteral("PByNavne"), {QStringLiteral("ByNr")}).find({*leg.FraByNr});
    if (row.isEmpty())
        return std::nullopt;
    QList<bool> flags;
    flags.reserve(columns.size());
    for (const QString &c : columns)
        flags.append(flagOf(row, c));
    return flags;
}

QStringList PossibleTypes(db::Connection &system, const PlaceLeg &leg, const QStringList &names,
                          const QStringList &columns)
{
    const std::optional<QList<bool>> flags = placeFlags(system, leg, columns);
    if (!flags)
        return names;
    QStringList out;
    for (int i = 0; i < names.size(); ++i)
        out << (i < flags->size() && flags->at(i) ? names[i] : QString());
    return out;
}

QString PossibleSubtypes(db::Connection &system, const PlaceLeg &leg, const QStringList &subtypes)
{
    const std::optional<QList<bool>> flags = placeFlags(system, leg, subtypes);
    if (!flags)
        return {};
    QStringList terms;
    for (int i = 0; i < subtypes.size(); ++i)
        terms << (flags->at(i) ? QStringLiteral("Subtype='") + subtypes[i] + QLatin1Char('\'') : QString());
    return JoinNonEmpty(terms, QStringLiteral(" or "));
}

} // namespace vorn::trips
