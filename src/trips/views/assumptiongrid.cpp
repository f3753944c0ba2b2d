#include "assumptiongrid.h"

#include "platform/db/dataset.h"
#include "trips/reporting/leglines.h"

#include <algorithm>
#include <optional>

namespace vorn::trips::views {

namespace {

using RQ = resultsql::ResultQuery;

constexpr unsigned box(int b)
{
    return 1u << b;
}

// Check boxes: 0 "Alle"; passenger 1 Personbil, 2 Bus, 3 Tog, 4 Færge, 5 Fly (no column of its
// own); freight 1 Varebil, 2 Lastbil, 3 Godstog, 4 Godsfærge, 5 Fragtskib.
QList<AssumptionColumn> passengerColumns()
{
    const unsigned car = box(1), bus = box(2), train = box(3), ferry = box(4);
    return {
        {"TurID", QStringLiteral("Kædenr, Delturnr"), 0},
        {"Kaede_txt", QStringLiteral("Turkæde"), 0},
        {"Trip_txt", QStringLiteral("Deltur"), 0},
        {"Fraby", QStringLiteral("Fra by"), 0},
        {"TilBy", QStringLiteral("Til by"), 0},
        {"Type", QStringLiteral("Transportform"), 0},
        {"subtype", QStringLiteral("Transportmiddeltype"), 0},
        {"Navn", QString(), 0},
        {"personer", QStringLiteral("Personer på turen"), 0},
        {"distance", QStringLiteral("Distance (km)"), 0},
        {"blgmax", QStringLiteral("Fuld belægning"), 0},
        {"blgabs", QStringLiteral("Belægning på turen"), 0},
        {"koldstart", QStringLiteral("Koldstartstillæg"), car},
        {"temperatur", QStringLiteral("Udetemperatur °C"), car},
        {"slitage", QStringLiteral("Km slitage"), car},
        {"brændstof", QStringLiteral("Brændstof"), car | bus},
        {"elproduktion", QStringLiteral("Elproduktion"), car | train},
        {"Kmt_moto_by", QStringLiteral("Km/t, Motorvej i by"), car | bus},
        {"Kmt_andre_by", QStringLiteral("Km/t,  øvrige veje i by"), car | bus},
        {"Kmt_moto_land", QStringLiteral("Km/t, Motorveje land"), car | bus},
        {"Kmt_andre_land", QStringLiteral("Km/t, øvrige veje land"), car | bus},
        {"Andel_moto_by", QStringLiteral("% km, Motorveje i by"), car | bus},
        {"Andel_andre_by", QStringLiteral("% km, øvrige veje i by"), car | bus},
        {"Andel_moto_land", QStringLiteral("% km, Motorveje, land"), car | bus},
        {"Andel_andre_land", QStringLiteral("% km, øvrige veje, land"), car | bus},
        {"Ombord", QStringLiteral("Ombordstignings mode"), ferry},
        {"AntalBilerFrg", QStringLiteral("Antal personbiler på færge"), ferry},
        {"PersPerBil", QStringLiteral("Antal personer per bil"), ferry},
        {"AntalBusFrg", QStringLiteral("Antal busser på færge"), ferry},
        {"PersPerBus", QStringLiteral("Antal personer per bus"), ferry},
        {"AntalFodg", QStringLiteral("Antal landgangspassagerer"), ferry},
        {"efterbehandling", QStringLiteral("Efterbehandling"), bus},
        {"Segmenter", QStringLiteral("Togsegment "), train, true},
        {"IC3Teknologi", QStringLiteral("Teknologi, IC3 tog"), train},
        {"MRTeknologi", QStringLiteral("Teknologi, MR tog"), train},
        {"OVTeknologi", QStringLiteral("Teknologi, øvrige tog"), train},
        {"SlitageMedregnet", QStringLiteral("Slitage medregnet"), car},
        {"Litra", QStringLiteral("evt. brugerspecificeret litra"), train},
        {"ProduktID", QString(), 0},
        {"FuelID", QString(), 0},
        {"BrugerLitra", QString(), 0},
        {"NavnID", QString(), 0},
        {"ElProdData", QString(), 0},
        {"FrgType", QString(), 0},
        {"OmbordNr", QString(), 0},
    };
}

QList<AssumptionColumn> freightColumns()
{
    const unsigned van = box(1), lorry = box(2), train = box(3), ferry = box(4), ship = box(5);
    return {
        {"TurID", QStringLiteral("Turkæde, Deltur"), 0},
        {"Kaede_txt", QStringLiteral("Turkæde"), 0},
        {"Trip_txt", QStringLiteral("Deltur"), 0},
        {"fraby", QStringLiteral("Fra by"), 0},
        {"tilby", QStringLiteral("Til by"), 0},
        {"type", QStringLiteral("Transportform"), 0},
        {"subtype", QStringLiteral("Transportmiddeltype"), 0},
        {"navn", QString(), 0},
        {"Ton", QStringLiteral("Brugerlast på turen (ton)"), 0},
        {"distance", QStringLiteral("Distance (km)"), 0},
        {"blgmax", QStringLiteral("Fuld belægning (ton)"), 0},
        {"blgabs", QStringLiteral("Belægning på turen (ton)"), 0},
        {"koldstart", QStringLiteral("Koldstartstillæg"), van},
        {"temperatur", QStringLiteral("Udetemperatur °C"), van},
        {"slitage", QStringLiteral("Km slitage"), van},
        {"brændstof", QStringLiteral("Brændstof"), van | lorry},
        {"elproduktion", QStringLiteral("Elproduktion"), train},
        {"Kmt_moto_by", QStringLiteral("Rejsehastighed, Motorveje i byområder"), van | lorry},
        {"Kmt_andre_by", QStringLiteral("Rejsehastighed,  øvrige veje i byområder"), van | lorry},
        {"Kmt_moto_land", QStringLiteral("Rejsehastighed, Motorveje udenfor byområder"), van | lorry},
        {"Kmt_andre_land", QStringLiteral("Rejsehastighed, øvrige veje udenfor byområder"), van | lorry},
        {"Andel_moto_by", QStringLiteral("Andel af kørsel, Motorveje i byområder"), van | lorry},
        {"Andel_andre_by", QStringLiteral("Andel af kørsel, øvrige veje i byområder"), van | lorry},
        {"Andel_moto_land", QStringLiteral("Andel af kørsel, Motorveje udenfor byområder"), van | lorry},
        {"Andel_andre_land", QStringLiteral("Andel af kørsel, øvrige veje udenfor byområder"), van | lorry},
        {"Ombord", QStringLiteral("Ombordstignings mode"), ferry},
        {"AntalBilerFrg", QStringLiteral("Antal lastbiler på færge"), ferry},
        {"TonPerBil", QStringLiteral("Ton per lastbil"), ferry},
        {"SkbAlder", QStringLiteral("Skibets alder"), ferry | ship},
        {"segmenter", QStringLiteral("Togsegment "), train, true},
        {"GtogTeknologi", QStringLiteral("Teknologi og brændstof"), train},
        {"SlitageMedregnet", QStringLiteral("Slitage medregnet"), van},
        {"BrugerLitra", QString(), 0},
        {"NavnID", QString(), 0},
        {"ElProdData", QString(), 0},
    };
}

// The leg fields that tell what a leg's calculation used, by the query's name for them.
const QList<std::pair<const char *, const char *>> &usedFields(Side side)
{
    static const QList<std::pair<const char *, const char *>> common{
        {"Type", "Type"},
        {"subtype", "Beskrivelse"},
        {"brændstof", "Fuel"},
        {"Segmenter", "Segmenter"},
        {"IC3Teknologi", "Tog_IC3_R_txt"},
        {"MRTeknologi", "Tog_MR_R_txt"},
        {"OVTeknologi", "Tog_OV_R_txt"},
        {"GtogTeknologi", "Tog_Reduks_txt"},
        {"Litra", "Litra"},
        {"ProduktID", "ProduktID"},
        {"FuelID", "FuelID"},
        {"BrugerLitra", "BrugerLitra"},
        {"NavnID", "NavnID"},
        {"ElProdData", "ElProdData"},
        {"FrgType", "FrgType"},
    };
    // The passenger query shows the boarding text as "Ombord" and keeps the form's number aside.
    static const QList<std::pair<const char *, const char *>> passenger =
        common + QList<std::pair<const char *, const char *>>{{"Ombord", "Ombordtxt"}, {"OmbordNr", "Ombord"}};
    return side == Side::Passenger ? passenger : common;
}

// A row whose text says what the leg's calculation used rather than the field's value.
enum class Used { None, VehicleType, Fuel, Electricity, IC3, MR, Other, FreightTechnology, Boarding };

Used usedOf(Side side, const QString &field)
{
    if (field == QLatin1String("subtype"))
        return Used::VehicleType;
    if (field == QStringLiteral("brændstof"))
        return side == Side::Passenger ? Used::Fuel : Used::None;
    if (field == QLatin1String("elproduktion"))
        return Used::Electricity;
    if (field == QLatin1String("IC3Teknologi"))
        return Used::IC3;
    if (field == QLatin1String("MRTeknologi"))
        return Used::MR;
    if (field == QLatin1String("OVTeknologi"))
        return Used::Other;
    if (field == QLatin1String("GtogTeknologi"))
        return Used::FreightTechnology;
    if (field == QLatin1String("Ombord"))
        return side == Side::Passenger ? Used::Boarding : Used::None;
    return Used::None;
}

std::optional<QString> usedText(const UsedTexts &t, Used used)
{
    switch (used) {
    case Used::VehicleType: return t.vehicleType;
    case Used::Fuel: return t.fuel;
    case Used::Electricity: return t.electricity ? std::nullopt : std::optional<QString>(QString());
    case Used::IC3: return t.ic3;
    case Used::MR: return t.mr;
    case Used::Other: return t.other;
    case Used::FreightTechnology: return t.freightTechnology;
    case Used::Boarding: return t.boarding;
    case Used::None: break;
    }
    return std::nullopt;
}

} // namespace

QStringList assumptionBoxCaptions(Side side)
{
    if (side == Side::Passenger)
        return {QStringLiteral("Alle"), QStringLiteral("Personbil"), QStringLiteral("Bus"),
                QStringLiteral("Tog"),  QStringLiteral("Færge"),     QStringLiteral("Fly")};
    return {QStringLiteral("Alle"), QStringLiteral("Varebil"),   QStringLiteral("Lastbil"),
            QStringLiteral("Godstog"), QStringLiteral("Godsfærge"), QStringLiteral("Fragtskib")};
}

const QList<AssumptionColumn> &assumptionColumns(Side side)
{
    static const QList<AssumptionColumn> p = passengerColumns();
    static const QList<AssumptionColumn> g = freightColumns();
    return side == Side::Passenger ? p : g;
}

bool columnShown(const AssumptionColumn &column, const std::array<bool, 6> &boxes)
{
    if (column.caption.isEmpty())
        return false;
    if (column.boxes == 0 || boxes[0])
        return true;
    for (int b = 1; b < 6; ++b)
        if (boxes[b] && (column.boxes & box(b)))
            return true;
    return false;
}

QStringList segmentPieces(const QString &segments)
{
    if (segments.size() < 2)
        return {};
    QStringList pieces;
    qsizetype from = 0;
    while (from < segments.size()) {
        const qsizetype end = segments.indexOf(QStringLiteral("\r\n"), from);
        if (end < 0) {
            pieces << segments.mid(from);
            break;
        }
        pieces << segments.mid(from, end - from);
        from = end + 2;
    }
    return pieces;
}

StringGrid::StringGrid(int rows, int columns)
    : m_rows(rows)
    , m_cols(columns)
{
    m_cells.resize(qsizetype(rows) * columns);
}

StringGrid::StringGrid(int rows, int columns, CellSource source)
    : m_rows(rows)
    , m_cols(columns)
    , m_source(std::move(source))
{
}

QString StringGrid::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_cols)
        return {};
    const qint64 at = qint64(row) * m_cols + column;
    if (!m_source)
        return m_cells[at];
    const auto it = m_set.constFind(at);
    return it != m_set.cend() ? *it : m_source(row, column);
}

void StringGrid::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_cols)
        return;
    const qint64 at = qint64(row) * m_cols + column;
    if (m_source)
        m_set.insert(at, text);
    else
        m_cells[at] = text;
}

QStringList StringGrid::row(int r) const
{
    QStringList out;
    for (int c = 0; c < m_cols; ++c)
        out << cell(r, c);
    return out;
}

StringGrid buildAssumptionGrid(Side side, const db::Dataset &query, const std::array<bool, 6> &boxes,
                               const ResultFormatter &formatter, std::shared_ptr<const TrainTypes> trains)
{
    const int legs = query.isActive() ? query.recordCount() : 0;
    QList<const AssumptionColumn *> shown;
    const AssumptionColumn *segments = nullptr;
    for (const AssumptionColumn &c : assumptionColumns(side)) {
        if (!columnShown(c, boxes))
            continue;
        if (c.segments)
            segments = &c;
        else
            shown << &c;
    }

    // How many route pieces the longest route has, when the train group is shown.
    int mostPieces = 0;
    int segIndex = -1;
    if (segments) {
        segIndex = query.isActive() ? query.fieldIndex(QString::fromUtf8(segments->field)) : -1;
        for (int k = 0; k < legs && segIndex >= 0; ++k) {
            const QVariant v = query.valueAt(k, segIndex);
            if (!v.isNull() && v.toString().size() >= 2)
                mostPieces = std::max(mostPieces, int(segmentPieces(v.toString()).size()));
        }
    }

    // The rows that say what a leg's calculation used (its train's fuel and technologies, a
    // user's train or ferry by its type) read the leg's fields that tell it, when shown.
    struct Row {
        QString field;
        int index = -1;
        Used used = Used::None;
    };
    QList<Row> rows;
    for (const AssumptionColumn *c : shown) {
        const QString field = QString::fromUtf8(c->field);
        rows.push_back({field, query.isActive() ? query.fieldIndex(field) : -1, usedOf(side, field)});
    }
    QList<std::pair<QString, int>> legFields;
    for (const auto &[alias, legField] : usedFields(side))
        if (const int i = query.isActive() ? query.fieldIndex(QString::fromUtf8(alias)) : -1; i >= 0)
            legFields.push_back({QString::fromUtf8(legField), i});
    const int shownCount = int(shown.size());
    const db::Dataset *q = &query;
    // What a leg used, worked out once for the several rows that show it (the trains that ran
    // only for the rows that need them); a grid over many legs keeps it for a few thousand legs
    // at a time.
    struct Cache {
        QHash<int, UsedTexts> plain;
        QHash<int, UsedTexts> withTrains;
    };
    auto cache = std::make_shared<Cache>();
    const auto usedFor = [q, legFields, trains, side, cache](int k, Used used) -> const UsedTexts & {
        const bool withTrains = used != Used::VehicleType && used != Used::Electricity && used != Used::Boarding;
        QHash<int, UsedTexts> &texts = withTrains ? cache->withTrains : cache->plain;
        auto it = texts.constFind(k);
        if (it != texts.cend())
            return *it;
        if (texts.size() >= 4096)
            texts.clear();
        LegRecord leg;
        for (const auto &[name, index] : legFields)
            leg.set(name, q->valueAt(k, index));
        leg.setTrainTypes(trains);
        return *texts.insert(k, usedTexts(side, leg, withTrains));
    };
    StringGrid grid(shownCount + mostPieces, legs + 1,
                    [q, rows, usedFor, segIndex, shownCount, formatter](int r, int c) -> QString {
        if (c == 0 || !q->isActive() || c > q->recordCount())
            return {};
        if (r < shownCount) {
            const Row &row = rows[r];
            if (row.index < 0)
                return {};
            if (row.used != Used::None) {
                if (const std::optional<QString> text = usedText(usedFor(c - 1, row.used), row.used))
                    return *text;
            }
            return formatter.text(RQ::T5, row.field, q->valueAt(c - 1, row.index));
        }
        if (segIndex < 0)
            return {};
        const QStringList pieces = segmentPieces(q->valueAt(c - 1, segIndex).toString());
        return r - shownCount < pieces.size() ? pieces[r - shownCount] : QString();
    });
    for (int r = 0; r < shownCount; ++r)
        grid.setCell(r, 0, shown[r]->caption);
    for (int i = 0; i < mostPieces; ++i)
        grid.setCell(shownCount + i, 0, segments->caption + QString::number(i + 1));
    return grid;
}

} // namespace vorn::trips::views
