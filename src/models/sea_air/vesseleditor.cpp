#include "vesseleditor.h"

#include "common/danishorder.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/errors/errors.h"
#include "platform/numbers/numbers.h"
#include "platform/ui/numberinput.h"
#include "platform/ui/ui.h"

#include <QLocale>
#include <QSqlQuery>
#include <algorithm>

namespace vorn::models {

int lastGeneratedNumber(const QStringList &names, const QString &prefix)
{
    int last = 0;
    for (const QString &name : names) {
        if (!name.startsWith(prefix, Qt::CaseSensitive) || name.size() <= prefix.size() + 1)
            continue;
        const QString digits = name.mid(prefix.size() + 1, 5);
        if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
            continue;
        last = std::max(last, digits.toInt());
    }
    return last;
}

FerryHull conventionalFerryHull(double c)
{
    FerryHull h;
    if (c < 100)
        h.length = (c - 15) / 17 * 10 + 30;
    else if (c < 320)
        h.length = (c - 100) / 22 * 5 + 80;
    else if (c < 500)
        h.length = (c - 320) / 9 + 130;
    else
        h.length = (c - 500) / 10 + 150;
    h.designSpeed = (h.length - 40) / 140 * 11 + 11.5;
    return h;
}

NumberRange speedLimits(double designSpeed)
{
    return {numbers::roundIntHalfUp(designSpeed * 0.9, 1), numbers::roundIntHalfUp(designSpeed * 1.1, 1)};
}

QString rangeHint(const QString &lead, NumberRange range, bool fullStop)
{
    return lead + QStringLiteral("minimum: ") + numbers::general(range.min) + QStringLiteral(",  maksimum: ")
           + numbers::general(range.max) + (fullStop ? QStringLiteral(".") : QString());
}

std::optional<double> typedNumber(const QString &text)
{
    return numbers::parse(ui::typedNumberText(text));
}

QString valuePrompt(double min, double max)
{
    return QStringLiteral("Der skal indtastes en værdi mellem ") + numbers::general(min) + QStringLiteral(" og ")
           + numbers::general(max);
}

double editorCorrectValue(ui::Ui &ui, const QString &caption, const QString &rejected, double start, double min,
                          double max)
{
    // A start value outside the range would leave no way out of the dialog.
    start = std::clamp(start, min, max);
    QString shownRejected = rejected;
    for (;;) {
        const QString text = ui.inputBox(caption + shownRejected, valuePrompt(min, max), numbers::general(start));
        const std::optional<double> v = typedNumber(text);
        if (!v) {
            ui.message(ui::MessageKind::Plain, vesseltexts::notANumber(), ui::Ok);
            shownRejected = text;
            continue;
        }
        if (min - 0.0001 < *v && *v < max + 0.0001)
            return *v;
        shownRejected = text;
    }
}

double checkedNumber(ui::Ui &ui, const QString &text, const QString &caption, double start, NumberRange range)
{
    const std::optional<double> v = typedNumber(text);
    if (v && range.min - 0.0001 < *v && *v < range.max + 0.0001)
        return *v;
    return editorCorrectValue(ui, caption, text, start, range.min, range.max);
}

std::optional<double> rangeClamp(ui::Ui &ui, const QString &text, const QString &label, NumberRange range,
                                 bool raiseToOne, bool *clamped)
{
    if (clamped)
        *clamped = false;
    std::optional<double> v = text.trimmed().isEmpty() ? std::optional<double>(0.0) : typedNumber(text);
    if (!v) {
        ui.showMessage(vesseltexts::notANumber());
        return std::nullopt;
    }
    if (raiseToOne && *v < 1)
        v = 1;
    if (*v > range.max) {
        v = range.max;
        ui.information(vesseltexts::highValue(label, range.max));
        if (clamped)
            *clamped = true;
    }
    if (*v < range.min) {
        v = range.min;
        ui.information(vesseltexts::lowValue(label, range.min));
        if (clamped)
            *clamped = true;
    }
    return v;
}

QString prefixMessage(const QString &prefix)
{
    return QLatin1Char('"') + prefix + QStringLiteral("\" må ikke anvendes i begyndelse af det brugerspecificerede navn.");
}

QString vesselNameProblem(db::Connection &system, const QString &table, const QString &keyField,
                          const QVariant &keyValue, const QString &name, const QString &prefix,
                          const QString &emptyOrTaken)
{
    if (name.trimmed().isEmpty())
        return emptyOrTaken;
    if (name.size() > kVesselNameLength)
        return QStringLiteral("Navnet må højst have %1 tegn.").arg(kVesselNameLength);
    if (name.startsWith(prefix, Qt::CaseSensitive))
        return prefixMessage(prefix);
    const QString t = db::quoteIdent(table);
    QSqlQuery q = keyValue.isNull()
                      ? system.query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Navn=?").arg(t), {name})
                      : system.query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Navn=? AND %2<>?").arg(t, db::quoteIdent(keyField)),
                                     {name, keyValue});
    if (q.next() && q.value(0).toInt() > 0)
        return emptyOrTaken;
    return {};
}

VesselFuel vesselFuel(db::Connection &system, const QString &trmType, const QVariant &id)
{
    if (!id.isNull()) {
        QSqlQuery q = system.query(QStringLiteral("SELECT ID, Fuel, Fueltype FROM Fuel WHERE ID=?"), {id});
        if (q.next())
            return {q.value(0), q.value(1).toString(), q.value(2).toString()};
    }
    QSqlQuery q = system.query(QStringLiteral("SELECT ID, Fuel, Fueltype FROM Fuel WHERE TRMtype=? ORDER BY ID LIMIT 1"), {trmType});
    if (!q.next())
        return {id, QString(), QString()};
    return {q.value(0), q.value(1).toString(), q.value(2).toString()};
}

void writeEmissions(db::Connection &system, db::Dataset &row, double mj, const std::array<double, 6> &gPerMJ,
                    const char *particles)
{
    std::array<double, 6> factors = gPerMJ;
    if (!row.isNull(QStringLiteral("FuelID"))) {
        QSqlQuery q = system.query(QStringLiteral("SELECT GCO2PerMJ, GSO2PerMJ FROM Fuel WHERE ID=?"),
                                   {row.value(QStringLiteral("FuelID"))});
        if (q.next() && !q.value(0).isNull() && !q.value(1).isNull()) {
            factors[3] = q.value(0).toDouble();
            factors[5] = q.value(1).toDouble();
        }
    }
    const char *const pollutants[6] = {"CO", "HC", "NOx", "CO2", particles, "SO2"};
    row.setValue(QStringLiteral("MJ"), mj);
    for (int k = 0; k < 6; ++k)
        row.setValue(QString::fromUtf8(pollutants[k]), mj * factors[k]);
}

void editIfBrowsing(db::Dataset &d)
{
    try {
        if (d.isActive() && !d.isEditing())
            d.edit();
    } catch (const Error &) {
    }
}

void postIfEditing(db::Dataset &d)
{
    try {
        if (d.isActive() && d.isEditing())
            d.post();
    } catch (const Error &) {
    }
}

VesselEditorCore::VesselEditorCore(ui::Ui &ui, db::Connection &system, db::Dataset &modelCatalogue, const QString &table,
                                   const QString &key, bool ships)
    : m_data(system), m_ports(system), m_ui(ui), m_system(system), m_model(modelCatalogue), m_table(table), m_key(key),
      m_ships(ships)
{
    m_data.setTable(table);
    m_ports.setTable(QStringLiteral("FrgByer"), {QStringLiteral("ByNavn")});
}

bool VesselEditorCore::editableRow() const
{
    return m_data.isActive() && m_data.recNo() >= 0;
}

void VesselEditorCore::openView()
{
    if (!m_ports.isActive() && !m_ships)
        m_ports.open();
    if (!m_data.isActive())
        m_data.open();
}

void VesselEditorCore::selectType(int type)
{
    if (m_data.isActive() && m_data.isEditing())
        m_data.post(); // what was typed for the former kind is kept
    m_kind = type;
    m_data.setFilter(QStringLiteral("Type=%1").arg(type));
    m_data.setFiltered(true);
    openView();
    m_data.first();
    SetLimitsAndHints();
    emit changed();
}

void VesselEditorCore::FormClose()
{
    if (m_data.isActive()) {
        postIfEditing(m_data);
        m_data.setFiltered(false);
    }
}

void VesselEditorCore::NavInsert()
{
    openView();
    if (m_data.isEditing())
        m_data.post();
    const int last = lastNumber(prefix());
    m_data.append();
    createDefault(last);
    emit changed();
}

int VesselEditorCore::lastNumber(const QString &prefix) const
{
    QStringList names;
    for (int i = 0; i < m_data.recordCount(); ++i)
        names << m_data.valueAt(i, QStringLiteral("Navn")).toString();
    return lastGeneratedNumber(names, prefix);
}

bool VesselEditorCore::startFinishedEdit()
{
    if (!editable()) {
        emit changed();
        return false;
    }
    SetLimitsAndHints();
    return true;
}

void VesselEditorCore::setUserSpeed(const QString &text, NumberRange range)
{
    const double v = checkedNumber(m_ui, text, QStringLiteral("Hastigheden (knob) er sat til "), (range.min + range.max) / 2,
                                   range);
    if (holds("Userspeed", v)) {
        emit changed();
        return;
    }
    editIfBrowsing(m_data);
    m_data.setValue(QStringLiteral("Userspeed"), v);
    invalidateEnergy();
}

bool VesselEditorCore::holds(const char *field, double v) const
{
    const QString f = QString::fromUtf8(field);
    return !m_data.isNull(f) && m_data.asDouble(f) == v;
}

void VesselEditorCore::calculate()
{
    if (!editableRow())
        return;
    if (const std::optional<CalcProblem> p = calculateCurrent())
        showProblem(*p);
    emit changed();
}

void VesselEditorCore::showProblem(const CalcProblem &p)
{
    m_ui.message(p.kind, p.text, ui::Ok);
}

VesselTable VesselEditorCore::vesselTable() const
{
    if (m_ships)
        return VesselTable::CargoShips;
    return m_table == QLatin1String("Pfrg") ? VesselTable::PassengerFerries : VesselTable::FreightFerries;
}

bool VesselEditorCore::moveToKey(const QVariant &key)
{
    // Compared as text: the database and the view may hold the integer key as different types.
    for (int i = 0; i < m_data.recordCount(); ++i) {
        if (m_data.valueAt(i, m_key).toString() == key.toString()) {
            m_data.setRecNo(i);
            return true;
        }
    }
    return false;
}

bool VesselEditorCore::calculateMarked()
{
    struct Marked {
        QVariant key;
        int type;
    };
    QList<Marked> marked;
    QStringList types;
    for (int k : kinds())
        types << QString::number(k);
    QSqlQuery q = m_system.query(QStringLiteral("SELECT %1, Type FROM %2 WHERE %3 AND Type IN (%4) ORDER BY Type, %1")
                                     .arg(db::quoteIdent(m_key), db::quoteIdent(m_table), notCalculatedCondition(vesselTable()),
                                          types.join(QLatin1Char(','))));
    while (q.next())
        marked.append({q.value(0), q.value(1).toInt()});
    q.finish();
    if (marked.isEmpty())
        return true;

    const int kindBefore = m_kind;
    const QString nameBefore = m_data.isActive() && m_data.recNo() >= 0 ? m_data.asString(QStringLiteral("Navn")) : QString();
    // Rows added here learn their database key only from a reload.
    if (m_data.isActive())
        m_data.refresh();
    for (const Marked &m : marked) {
        if (m.type != m_kind)
            selectType(m.type);
        // Only a vessel this editor made is its to calculate; the legs refuse any other.
        if (!moveToKey(m.key) || !editableRow())
            continue;
        const QString name = m_data.asString(QStringLiteral("Navn"));
        std::optional<CalcProblem> problem;
        try {
            problem = calculateCurrent();
        } catch (const Error &e) {
            problem = CalcProblem{e.message(), ui::MessageKind::Information};
        }
        if (!problem && markedNotCalculated(m_data, vesselTable()))
            problem = CalcProblem{QString(), ui::MessageKind::Information};
        if (problem) {
            m_ui.message(problem->kind, vesseltexts::cannotCalculate(vesselTable(), name, problem->text), ui::Ok);
            emit changed();
            return false;
        }
    }
    if (m_kind != kindBefore)
        selectType(kindBefore);
    if (!nameBefore.isEmpty())
        m_data.locate(QStringLiteral("Navn"), nameBefore);
    emit changed();
    return true;
}

QString VesselEditorCore::nameRule() const
{
    return vesseltexts::ferryNameRule();
}

bool VesselEditorCore::enterEditable(bool nameField)
{
    m_blocked = false;
    if (!editableRow()) {
        m_ui.information(vesseltexts::createFirst());
        m_blocked = true;
        return false;
    }
    if (nameField)
        m_nameAtEnter = m_data.asString(QStringLiteral("Navn"));
    return true;
}

bool VesselEditorCore::nameExit(const QString &text)
{
    if (m_blocked || !m_nameChanged || !editableRow())
        return true;
    const QVariant key = m_data.state() == db::DsState::Insert ? QVariant() : m_data.value(m_key);
    const QString problem = vesselNameProblem(m_system, m_table, m_key, key, text, prefix(), nameRule());
    editIfBrowsing(m_data);
    if (!problem.isEmpty()) {
        m_ui.information(problem);
        m_data.setValue(QStringLiteral("Navn"), m_nameAtEnter);
        postIfEditing(m_data);
        emit changed();
        return false;
    }
    m_data.setValue(QStringLiteral("Navn"), text);
    m_data.post();
    m_nameAtEnter = text;
    emit changed();
    return true;
}

QStringList VesselEditorCore::portNames() const
{
    QStringList names;
    if (m_ports.isActive())
        for (int i = 0; i < m_ports.recordCount(); ++i)
            names << m_ports.valueAt(i, QStringLiteral("ByNavn")).toString();
    sortDanish(names);
    return names;
}

void VesselEditorCore::portChosen(bool from, const QString &port)
{
    if (!editable() || !m_ports.isActive())
        return;
    const QVariant number = m_ports.lookup(QStringLiteral("ByNavn"), port, QStringLiteral("ByNr"));
    if (number.isNull())
        return;
    editIfBrowsing(m_data);
    m_data.setValue(from ? QStringLiteral("Fra") : QStringLiteral("Til"), port);
    m_data.setValue(from ? QStringLiteral("FraNr") : QStringLiteral("TilNr"), number);
    m_data.post();
    emit changed();
}

void VesselEditorCore::distanceFinished(const QString &text)
{
    if (!editable()) {
        emit changed();
        return;
    }
    QVariant value;
    if (!text.trimmed().isEmpty()) {
        const std::optional<double> v = typedNumber(text);
        if (!v) {
            m_ui.showMessage(vesseltexts::notANumber());
            emit changed();
            return;
        }
        value = *v;
    }
    const QVariant before = m_data.value(QStringLiteral("Dist"));
    if (value.isNull() ? before.isNull() : holds("Dist", value.toDouble())) {
        emit changed();
        return;
    }
    editIfBrowsing(m_data);
    m_data.setValue(QStringLiteral("Dist"), value);
    m_data.post();
    invalidateEnergy();
}

void VesselEditorCore::useUserSpeedClicked(bool on)
{
    if (editable()) {
        editIfBrowsing(m_data);
        m_data.setValue(QStringLiteral("NotDefaultSpeed"), on);
    }
    emit changed();
}

bool VesselEditorCore::NavDelete()
{
    if (!m_data.isActive() || m_data.recNo() < 0)
        return false;
    const QString name = m_data.asString(QStringLiteral("Navn"));
    if (m_ui.message(ui::MessageKind::Confirmation, vesseltexts::deleteQuestion(name), ui::Yes | ui::No) != ui::Yes)
        return false;
    m_data.deleteRecord();
    m_blocked = true;
    SetLimitsAndHints();
    emit changed();
    return true;
}

bool VesselEditorCore::ok()
{
    // "Saved" is said only once the edits are stored, and no vessel leaves the editor with the
    // whole-vessel values of what it was before its last change.
    try {
        if (m_data.isActive())
            m_data.checkBrowseMode();
    } catch (const Error &e) {
        m_ui.errorReport(e.message());
        return false;
    }
    if (!calculateMarked())
        return false;
    const ui::Button answer = m_ui.message(ui::MessageKind::Confirmation, vesseltexts::editsSaved(m_ships),
                                           ui::Yes | ui::No | ui::Cancel);
    if (answer == ui::No) {
        if (m_ui.message(ui::MessageKind::Information, vesseltexts::updateLater(m_ships), ui::Ok | ui::Cancel) != ui::Ok)
            return false;
    } else if (answer != ui::Yes) {
        return false;
    }
    if (m_data.isActive()) {
        m_data.refresh();
        m_data.close();
    }
    m_data.setFiltered(false);
    // Both ways the trip window's list must show the stored vessels.
    if (m_model.isActive())
        m_model.refresh();
    else
        m_model.open();
    if (hideWindow)
        hideWindow();
    if (answer == ui::Yes && refreshLegs)
        refreshLegs();
    return true;
}

namespace vesseltexts {

QString createFirst()
{
    return QStringLiteral("Tryk på \"+\" nederst på skærmen for at oprette en ny færge.");
}

QString distanceMissing()
{
    return QStringLiteral("Programmet kan ikke beregne energiforbrug før feltet \"Afstand\" er udfyldt\r\r"
                          "Energiforbruget til manøvrering betyder at energiforbruget per km er afhængig af afstanden");
}

QString notANumber()
{
    return QStringLiteral("Der skal tastes et tal.");
}

QString ferryNameRule()
{
    return QStringLiteral("Hver færge skal have et navn og to færger må ikke have samme navn.");
}

QString editsSaved(bool ships)
{
    // The user sees the buttons "Ja" and "Nej".
    return ships ? QStringLiteral("Rettelser og tilføjelser i tabel med fragtskib er gemt.\n\nOpdater emissionstal i "
                                  "turscenarier?\n\nHvis \"Ja\" opdateres emissionstal i det aktuelle turscenarie. Ture "
                                  "med skibe der er slettet fra fragtskibstabellen eller som har fået nyt navn vil blive "
                                  "slettet fra det aktuelle turscenarie.")
                 : QStringLiteral("Rettelser og tilføjelser i tabel med færger er gemt.\n\nOpdater emissionstal i "
                                  "turscenarier?\n\nHvis \"Ja\" opdateres emissionstal i det aktuelle turscenarie. Ture "
                                  "med skibe der er slettet fra færgetabellen eller som har fået nyt navn vil blive "
                                  "slettet fra det aktuelle turscenarie.");
}

QString updateLater(bool ships)
{
    return QStringLiteral("Det er valgt at vente med at opdatere emissionstallene i turscenariet.\n\nEmissionstallene i "
                          "det aktuelle turscenarie kan eventuelt opdateres senere. Det kan gøres på to måder:\n\n1) ved "
                          "at vende tilbage til dette vindue igen.\n\n2) klik på feltet \"Type\" i turvinduet og vælg ")
           + (ships ? QStringLiteral("det fragtskib") : QStringLiteral("den færge")) + QStringLiteral(" der ønskes opdateret.");
}

QString deleteQuestion(const QString &name)
{
    return QStringLiteral("Skal \"%1\" slettes?").arg(name);
}

QString cannotCalculate(VesselTable table, const QString &name, const QString &problem)
{
    const QString vessel = table == VesselTable::CargoShips      ? QStringLiteral("Fragtskibet")
                           : table == VesselTable::FreightFerries ? QStringLiteral("Godsfærgen")
                                                                  : QStringLiteral("Færgen");
    QString text = vessel + QStringLiteral(" \"") + name
                   + QStringLiteral("\" er ændret og skal beregnes, før vinduet lukkes, men kan ikke beregnes.");
    if (!problem.isEmpty())
        text += QStringLiteral("\n\n") + problem;
    return text;
}

QString highValue(const QString &label, double max)
{
    return QStringLiteral("Der er tastet en værdi der er højere end tilladt i feltet for ") + label
           + QStringLiteral(". Værdien er nu rettet til den højest tilladte værdi på ") + numbers::general(max)
           + QLatin1Char('.');
}

QString lowValue(const QString &label, double min)
{
    return QStringLiteral("Der er tastet en værdi der er lavere end tilladt  i feltet for ") + label
           + QStringLiteral(". Værdien er nu rettet til den lavest tilladte værdi på ") + numbers::general(min);
}

} // namespace vesseltexts

} // namespace vorn::models
