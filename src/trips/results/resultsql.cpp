#include "resultsql.h"

#include <array>
#include <stdexcept>

namespace vorn::trips::resultsql {

namespace {

struct Names {
    QString a; // table alias
    QString result; // result table
    QString leg; // leg table
    QString km; // person-km or tonne-km column
    QString load; // the chain's persons or tonnes in the leg table
};

Names names(Side side)
{
    if (side == Side::Passenger)
        return {QStringLiteral("P"), resultTableName(side), legTableName(side), QStringLiteral("PersKm"),
                QStringLiteral("UserBlgPers")};
    return {QStringLiteral("G"), resultTableName(side), legTableName(side), QStringLiteral("TonKm"),
            QStringLiteral("UserBlgTon")};
}

// Measures of the unit lines: line 1 holds the first four, line 2 the last three.
const std::array<const char *, 7> kMeasures = {"MJ", "part", "nox", "so2", "co", "hc", "co2"};

// Leg fields of each measure for the urban-share query: result name, urban field, rural field.
struct UrbanMeasure {
    const char *name;
    const char *urban;
    const char *rural;
};
const std::array<UrbanMeasure, 7> kUrbanMeasures = {{
    {"Part", "PartBy", "PartLand"},
    {"NOx", "NOxBy", "NOxLand"},
    {"SO2", "SO2By", "SO2Land"},
    {"CO", "COby", "COland"},
    {"HC", "HCby", "HCland"},
    {"CO2", "CO2By", "CO2Land"},
    {"MJ", "MJBy", "MjLand"},
}};

void checkUnit(ResultQuery query, int unit)
{
    if (unitCount(query) > 0 && (unit < 0 || unit >= unitCount(query)))
        throw std::out_of_range("unit not offered by this result query");
}

// One measure of T1/T2 in a unit. Every division has a REAL left operand, so no integer
// division can happen whatever the stored values are; x/0 is NULL in SQLite (an empty cell).
QString summedMeasure(const Names &n, const char *measure, int unit)
{
    const QString x = QStringLiteral("sum(%1.%2)").arg(n.a, QLatin1String(measure));
    QString e;
    switch (unit) {
    case 0:
        e = x;
        break;
    case 1: // per km
        e = QStringLiteral("1.0*%1/sum(%2.dist)").arg(x, n.a);
        break;
    case 2: // per person or tonne: over the distance-weighted mean load
        e = QStringLiteral("1.0*%1/(1.0*sum(%2.dist*%2.Blg)/sum(%2.dist))").arg(x, n.a);
        break;
    case 3: // per person-km or tonne-km
        e = QStringLiteral("1.0*%1/sum(%2.Blg*%2.dist)").arg(x, n.a);
        break;
    }
    return e + QStringLiteral(" as ") + QLatin1String(measure);
}

// One measure of T3 in a unit; VehShare is the fraction of the vehicle the chain takes.
QString legMeasure(const Names &n, const char *measure, int unit)
{
    const QString x = n.a + QLatin1Char('.') + QLatin1String(measure);
    QString e;
    switch (unit) {
    case 0: // the whole vehicle
        e = QStringLiteral("1.0*%1/%2.VehShare").arg(x, n.a);
        break;
    case 1: // per vehicle-km
        e = QStringLiteral("1.0*%1/%2.VehShare/%2.dist").arg(x, n.a);
        break;
    case 2: // the chain's own persons or load
        e = x;
        break;
    case 3: // per person or tonne
        e = QStringLiteral("1.0*%1/%2.Blg").arg(x, n.a);
        break;
    case 4: // per person-km or tonne-km
        e = QStringLiteral("1.0*%1/%2.Blg/%2.dist").arg(x, n.a);
        break;
    }
    return e + QStringLiteral(" as ") + QLatin1String(measure);
}

// Lines 1 and 2 of T1/T2 (summed) or T3 (per leg).
QStringList unitLines(const Names &n, int unit, bool summed)
{
    QStringList first;
    QStringList second;
    for (size_t i = 0; i < kMeasures.size(); ++i) {
        const QString m = summed ? summedMeasure(n, kMeasures[i], unit) : legMeasure(n, kMeasures[i], unit);
        (i < 4 ? first : second) << m;
    }
    if (summed)
        second << QStringLiteral("sum(%1.dist) as dist").arg(n.a)
               << QStringLiteral("sum(%1.dist*%1.Blg) as %2").arg(n.a, n.km);
    else
        second << QStringLiteral("%1.dist as dist").arg(n.a) << QStringLiteral("%1.dist*%1.Blg as %2").arg(n.a, n.km);
    return {first.join(QStringLiteral(", ")) + QStringLiteral(","), second.join(QStringLiteral(", "))};
}

QStringList urbanShareLines(Side side, const Names &n)
{
    QString head = QStringLiteral("select %1.Trip_txt as Trip_txt, %1.Kaede_txt || ', ' || %1.Trip_txt as GrpTxt, "
                                  "%1.Kaede_txt as Kaede_txt,")
                       .arg(n.a);
    // Freight shows the urban share of the distance in the distance columns.
    if (side == Side::Freight)
        head += QStringLiteral(" 100.0*%1.DPctBy as dist, 100.0*%1.DPctBy as %2,").arg(n.a, n.km);
    QStringList lines{head};
    for (size_t i = 0; i < kUrbanMeasures.size(); ++i) {
        const UrbanMeasure &m = kUrbanMeasures[i];
        // A leg whose total is 0 or NULL gets NULL (an empty cell), not a division error.
        lines << QStringLiteral("100.0*(%1.%2*%1.DPctBy*%1.Dist)/((%1.%2*%1.DPctBy+%1.%3*%1.DPctLand)*%1.Dist) as %4%5")
                     .arg(n.a, QLatin1String(m.urban), QLatin1String(m.rural), QLatin1String(m.name),
                          i + 1 < kUrbanMeasures.size() ? QStringLiteral(",") : QString());
    }
    lines << QStringLiteral("from %1 as %2").arg(n.leg, n.a)
          << QStringLiteral("order by %1.Turnr, %1.Deltur").arg(n.a);
    return lines;
}

QStringList assumptionLines(Side side, const Names &n)
{
    const QString &a = n.a;
    auto col = [&a](const char *field, const char *alias) {
        return QStringLiteral("%1.%2 as %3").arg(a, QLatin1String(field), QString::fromUtf8(alias));
    };
    // The chain number plus the leg number / 1000 in floating point: chain 3 leg 2 is 3.002.
    QStringList cols{QStringLiteral("%1.Turnr + %1.Deltur/1000.0 as TurID").arg(a)};
    const bool p = side == Side::Passenger;
    cols << col("Kaede_txt", "Kaede_txt") << col("Trip_txt", "Trip_txt");
    cols << col("FraBy", p ? "Fraby" : "fraby") << col("TilBy", p ? "TilBy" : "tilby")
         << col("Type", p ? "Type" : "type");
    cols << col("Beskrivelse", "subtype") << col("Navn", p ? "Navn" : "navn");
    cols << col(p ? "UserBlgPers" : "UserBlgTon", p ? "personer" : "Ton");
    cols << col("Dist", "distance") << col("BlgMax", "blgmax") << col("BlgAbs", "blgabs");
    // A Yes/No field may hold -1 as well as 1: any non-zero value is Yes.
    cols << QStringLiteral("(%1.Kold <> 0) as koldstart").arg(a);
    cols << col("Temp", "temperatur") << col("Slitage", "slitage") << col("Fuel", "\"brændstof\"")
         << col(p ? "Elprodtxt" : "ElProdTxt", "elproduktion");
    cols << col("HastMotB", "Kmt_moto_by") << col("HastBy", "Kmt_andre_by") << col("HastMotL", "Kmt_moto_land")
         << col("HastLand", "Kmt_andre_land");
    cols << col("DPctMotB", "Andel_moto_by") << col("DPctVejB", "Andel_andre_by")
         << col("DPctMotL", "Andel_moto_land") << col("DPctVejL", "Andel_andre_land");
    cols << col(p ? "Ombordtxt" : "Ombord", "Ombord");
    // A freight ferry holds its lorries in car units; the grid counts lorries.
    if (p)
        cols << col("BlgOAbs", "AntalBilerFrg");
    else
        cols << QStringLiteral("case when %1.OmbordPBE > 0 then round(1.0*%1.BlgOAbs/%1.OmbordPBE, 3) end as AntalBilerFrg").arg(a);
    if (p) {
        cols << col("BlgAbsPers", "PersPerBil") << col("BlgAbsBusO", "AntalBusFrg") << col("BlgAbsBus", "PersPerBus")
             << col("BlgAbsFod", "AntalFodg") << col("Rensning", "efterbehandling");
    } else {
        cols << col("BlgLbilAbs", "TonPerBil") << col("SkbAlder", "SkbAlder");
    }
    cols << col("Segmenter", p ? "Segmenter" : "segmenter");
    if (p)
        cols << col("Tog_IC3_R_txt", "IC3Teknologi") << col("Tog_MR_R_txt", "MRTeknologi")
             << col("Tog_OV_R_txt", "OVTeknologi");
    else
        cols << col("Tog_Reduks_txt", "GtogTeknologi");
    cols << col("SlitageMedregnet", "SlitageMedregnet");
    if (p)
        cols << col("Litra", "Litra") << col("ProduktID", "ProduktID") << col("FuelID", "FuelID");
    // Not shown: what tells which train or vessel a leg's calculation used.
    cols << col("BrugerLitra", "BrugerLitra") << col("NavnID", "NavnID") << col("ElProdData", "ElProdData");
    if (p)
        cols << col("FrgType", "FrgType") << col("Ombord", "OmbordNr");
    return {QStringLiteral("select ") + cols.join(QStringLiteral(", ")), QStringLiteral("from %1 as %2").arg(n.leg, a),
            QStringLiteral("order by %1.Turnr, %1.Deltur").arg(a)};
}

} // namespace

int unitCount(ResultQuery query)
{
    switch (query) {
    case ResultQuery::T1:
    case ResultQuery::T2:
        return 4;
    case ResultQuery::T3:
        return 5;
    default:
        return 0;
    }
}

int initialUnit(ResultQuery query)
{
    return query == ResultQuery::T3 ? 2 : 0;
}

bool readsResultTable(ResultQuery query)
{
    return query != ResultQuery::T4 && query != ResultQuery::T5;
}

std::optional<QString> legSelectLine(Side side, int n)
{
    const bool p = side == Side::Passenger;
    switch (n) {
    case 101:
        return QStringLiteral("select turnr, deltur, Kaede_txt, Trip_txt, Trip_txt as LandBy, type as TranspM, ");
    case 102:
        return QStringLiteral("Dist, ");
    case 103:
        return QStringLiteral("Dist*DPctBy as DistBy, ");
    case 104:
        return QStringLiteral("Dist*DPctLand as DistLand, ");
    case 105:
        return QStringLiteral("(Partby*DPctBy+PartLand*DPctLand)*dist as Pm, ");
    case 106:
        return QStringLiteral("(NOxby*DPctBy+NOxLand*DPctLand)*dist as NOx, ");
    case 107:
        return QStringLiteral("(SO2by*DPctBy+SO2Land*DPctLand)*dist as SO2, ");
    case 108:
        return QStringLiteral("(COby*DPctBy+COLand*DPctLand)*dist as CO, ");
    case 109:
        return QStringLiteral("(HCby*DPctBy+HCLand*DPctLand)*dist as HC, ");
    case 110:
        return QStringLiteral("(CO2by*DPctBy+CO2Land*DPctLand)*dist as CO2, ");
    case 111:
        return QStringLiteral("(Mjby*DPctBy+MjLand*DPctLand)*dist as MJ, ");
    case 112:
        // A share of 50 % is 0.5, never the integer 0.
        return p ? QStringLiteral("UserBlgPers as blg, VehShare/100.0 as VehShares ")
                 : QStringLiteral("UserBlgTon as blg, G.VehShare/100.0 as VehShare ");
    case 113:
        return p ? QStringLiteral("from Pture ") : QStringLiteral("from Gture as G ");
    case 114:
        // A Yes/No field may hold -1 as well as 1: any non-zero value counts as set.
        return QStringLiteral("where EmisCalc <> 0 order by Turnr, Deltur ");
    default:
        return std::nullopt;
    }
}

QString legSelectSql(Side side)
{
    QString sql;
    for (int n = 101; n <= 114; ++n)
        sql += *legSelectLine(side, n);
    return sql.trimmed();
}

QList<MoveColumn> dataMove(Side side)
{
    return {
        {side == Side::Passenger ? "VehShares" : "VehShare", "VehShare"},
        {"turnr", "Turnr"},
        {"deltur", "Deltur"},
        {"Kaede_txt", "Kaede_Txt"},
        {"Trip_txt", "Trip_Txt"},
        {"LandBy", "LandBy"},
        {"TranspM", "TranspM"},
        {"Dist", "Dist"},
        {"DistBy", "DistBy"},
        {"DistLand", "DistLand"},
        {"Pm", "Part"},
        {"NOx", "NOx"},
        {"SO2", "SO2"},
        {"CO", "CO"},
        {"HC", "HC"},
        {"CO2", "CO2"},
        {"MJ", "MJ"},
        {"blg", "Blg"},
    };
}

QString deleteResultsSql(Side side)
{
    return QStringLiteral("DELETE FROM %1").arg(resultTableName(side));
}

QString insertResultSql(Side side)
{
    QStringList cols;
    QStringList marks;
    for (const MoveColumn &m : dataMove(side)) {
        cols << QLatin1String(m.column);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(resultTableName(side), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QStringList queryLines(Side side, ResultQuery query, int unit, bool chainFilter)
{
    if (chainFilter && query != ResultQuery::T1)
        throw std::invalid_argument("only the per-mode result query has a chain filter");
    checkUnit(query, unit);
    const Names n = names(side);
    const QString from = QStringLiteral("from %1 as %2").arg(n.result, n.a);
    switch (query) {
    case ResultQuery::T1: {
        const QStringList u = unitLines(n, unit, true);
        return {QStringLiteral("select %1.TranspM as TranspM, %1.TranspM as GrpTxt,").arg(n.a), u[0], u[1], from,
                chainFilter ? QStringLiteral("where %1.Turnr = %2").arg(n.a, QLatin1String(kChainParameter)) : QString(),
                QStringLiteral("group by %1.TranspM").arg(n.a), QStringLiteral("order by %1.TranspM").arg(n.a)};
    }
    case ResultQuery::T2: {
        const QStringList u = unitLines(n, unit, true);
        return {QStringLiteral("select %1.Turnr as %2, %1.Kaede_Txt as GrpTxt,")
                    .arg(n.a, side == Side::Passenger ? QStringLiteral("TurNr") : QStringLiteral("Turnr")),
                u[0], u[1], from, QString(), QStringLiteral("group by %1.Turnr, %1.Kaede_Txt").arg(n.a),
                QStringLiteral("order by %1.Turnr, %1.Kaede_Txt").arg(n.a)};
    }
    case ResultQuery::T3: {
        const QStringList u = unitLines(n, unit, false);
        return {QStringLiteral("select %1.Trip_Txt as Trip_txt, %1.Kaede_Txt || ', ' || %1.Trip_Txt as GrpTxt, "
                               "%1.Kaede_Txt as Kaede_txt,")
                    .arg(n.a),
                // The rebuild writes the rows in chain and leg order, so their row numbers give that
                // order without a sort of every row.
                u[0], u[1], from, QStringLiteral("order by %1.rowid").arg(n.a)};
    }
    case ResultQuery::T4:
        return urbanShareLines(side, n);
    case ResultQuery::T5:
        return assumptionLines(side, n);
    case ResultQuery::TurNr:
        return {QStringLiteral("select %1.Turnr as turnr").arg(n.a), from, QStringLiteral("group by %1.Turnr").arg(n.a),
                QStringLiteral("order by %1.Turnr").arg(n.a)};
    }
    return {};
}

QString querySql(Side side, ResultQuery query, int unit, bool chainFilter)
{
    QStringList lines = queryLines(side, query, unit, chainFilter);
    lines.removeAll(QString());
    return lines.join(QLatin1Char('\n'));
}

} // namespace vorn::trips::resultsql
