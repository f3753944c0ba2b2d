#include "catalogues.h"

#include "sidemodels.h"

#include "platform/db/dataset.h"

#include <QVarLengthArray>

#include "models/rail/tptogf.h"
#include "models/road/tlbilf.h"
#include "models/road/tpbilf.h"
#include "models/road/tpbusf.h"
#include "models/road/tvbilf.h"
#include "models/sea_air/tfskbf.h"
#include "models/sea_air/tgfrgf.h"
#include "models/sea_air/tpflyf.h"
#include "models/sea_air/tpfrgf.h"

namespace vorn::trips {

CataloguePositioner::CataloguePositioner(Side side, SideModels &models, db::Dataset &legs, db::Dataset &litra,
                                         QObject *parent)
    : QObject(parent), m_legs(legs)
{
    SideModels &m = models;
    const QString navn = QStringLiteral("Navn");
    if (side == Side::Passenger) {
        add({[&m] { return m.PBilF ? &m.PBilF->e : nullptr; }, QStringLiteral("Beskrivelse"), navn});
        add({[&m] { return m.PBusF ? &m.PBusF->e : nullptr; }, QStringLiteral("Beskrivelse"), navn});
        add({[&m] { return m.PTogF ? &m.PTogF->ProduktT : nullptr; }, navn, navn});
        add({[&m] { return m.PflyF ? &m.PflyF->e : nullptr; }, QStringLiteral("RuteNavn"), navn});
        add({[&m] { return m.PFrgF ? &m.PFrgF->e : nullptr; }, navn, navn});
        add({[&m] { return m.PTogF ? &m.PTogF->PTog : nullptr; }, navn, QStringLiteral("Litra")});
        add({[&m] { return m.PFrgF ? &m.PFrgF->PFrgOmbo : nullptr; }, QStringLiteral("ID"), QStringLiteral("Ombord")});
    } else {
        add({[&m] { return m.VBilF ? &m.VBilF->e : nullptr; }, QStringLiteral("Beskrivelse"), navn});
        add({[&m] { return m.LbilF ? &m.LbilF->e : nullptr; }, QStringLiteral("Beskrivelse"), navn});
        add({[&litra] { return &litra; }, navn, navn});
        add({[&m] { return m.FskbF ? &m.FskbF->e : nullptr; }, navn, navn});
        add({[&m] { return m.GFrgF ? &m.GFrgF->e : nullptr; }, navn, navn});
        add({[&m] { return m.GFrgF ? &m.GFrgF->ModeT : nullptr; }, QStringLiteral("TrMode"), QStringLiteral("Ombord")});
    }
    connect(&m_legs, &db::Dataset::afterScroll, this, &CataloguePositioner::position);
    connect(&m_legs, &db::Dataset::afterPost, this, &CataloguePositioner::position);
    connect(&m_legs, &db::Dataset::afterCancel, this, &CataloguePositioner::position);
    connect(&m_legs, &db::Dataset::fieldChanged, this, &CataloguePositioner::positionField);
    connect(&m_legs, &db::Dataset::afterOpen, this, [this] {
        ++m_legEvents;
        m_legFieldsKnown = false;
    });
    connect(&m_legs, &db::Dataset::afterClose, this, [this] {
        ++m_legEvents;
        m_legFieldsKnown = false;
    });
}

namespace {

// Keys locate is certain to treat alike: the same type and value, null or not alike.
bool sameKey(const QVariant &a, const QVariant &b)
{
    if (a.typeId() != b.typeId())
        return false;
    if (a.typeId() == QMetaType::QString) {
        const auto &x = *static_cast<const QString *>(a.constData());
        const auto &y = *static_cast<const QString *>(b.constData());
        return x.isNull() == y.isNull() && x == y;
    }
    return a.isNull() == b.isNull() && a == b;
}

// What position skips: no key at all.
bool noKey(const QVariant &key)
{
    if (key.typeId() == QMetaType::QString)
        return static_cast<const QString *>(key.constData())->isEmpty();
    return key.isNull() || key.toString().isEmpty();
}

} // namespace

const std::vector<int> &CataloguePositioner::findLegFields()
{
    m_legFields.clear();
    m_bound.clear();
    m_firstOfField.clear();
    for (const Binding &b : m_bindings) {
        const int f = m_legs.fieldIndex(b.legField);
        m_legFields.push_back(f);
        int first = int(m_firstOfField.size());
        for (int j = 0; j < first; ++j)
            if (f >= 0 && m_legFields[size_t(j)] == f) {
                first = j;
                break;
            }
        m_firstOfField.push_back(first);
        if (f >= 0) {
            if (size_t(f) >= m_bound.size())
                m_bound.resize(size_t(f) + 1, 0);
            m_bound[size_t(f)] = 1;
        }
    }
    m_legFieldsKnown = m_legs.isActive();
    return m_legFields;
}

void CataloguePositioner::place(size_t binding, db::Dataset &cat, int catKey, const QVariant &key)
{
    Placed &p = m_placed[binding];
    if (p.valid && p.catalogue.data() == &cat && p.generation == cat.generation() && p.fields == cat.fieldsGeneration()
        && cat.state() == db::DsState::Browse && sameKey(p.key, key) && (p.row < 0 || cat.recNo() == p.row))
        return;
    p.valid = false;
    const quint64 events = m_legEvents;
    const bool found = cat.locate(catKey, key);
    Placed &q = m_placed[binding];
    if (q.catalogue.data() != &cat)
        q.catalogue = &cat;
    q.generation = cat.generation();
    q.fields = cat.fieldsGeneration();
    q.key = key;
    q.row = found ? cat.recNo() : -1;
    // A locate that set off a change of the leg, or left the catalogue editing, is not relied on.
    q.valid = events == m_legEvents && cat.state() == db::DsState::Browse;
}

void CataloguePositioner::positionField(int fieldIndex)
{
    ++m_legEvents;
    const std::vector<int> &fields = legFieldIndexes();
    // Most changes of a leg are to fields no catalogue follows.
    if (fieldIndex < 0 || size_t(fieldIndex) >= m_bound.size() || !m_bound[size_t(fieldIndex)])
        return;
    QVariant key;
    quint64 keyRead = 0; // the leg event the key was read at
    for (size_t i = 0; i < m_bindings.size(); ++i)
        if (fields[i] == fieldIndex) {
            const Binding &b = m_bindings[i];
            db::Dataset *cat = b.catalogue();
            if (!cat || !cat->isActive())
                continue;
            const int catKey = cat->fieldIndex(b.key);
            if (catKey < 0)
                continue;
            if (keyRead != m_legEvents) {
                key = m_legs.value(fieldIndex);
                keyRead = m_legEvents;
            }
            place(i, *cat, catKey, key);
        }
}

void CataloguePositioner::position()
{
    ++m_legEvents;
    db::Dataset &legs = m_legs;
    if (!legs.isActive() || legs.recNo() < 0)
        return;
    const std::vector<int> &fields = legFieldIndexes();
    // Most bindings follow the same leg field: its key is read once while the leg stays.
    const qsizetype n = qsizetype(m_bindings.size());
    QVarLengthArray<QVariant, 8> keys(n);
    QVarLengthArray<quint64, 8> keyRead(n, 0); // by first binding of a field: the leg event it was read at
    for (size_t i = 0; i < m_bindings.size(); ++i) {
        const Binding &b = m_bindings[i];
        db::Dataset *cat = b.catalogue();
        if (fields[i] < 0 || !cat || !cat->isActive())
            continue;
        const int catKey = cat->fieldIndex(b.key);
        if (catKey < 0)
            continue;
        const qsizetype first = m_firstOfField[i];
        if (keyRead[first] != m_legEvents) {
            // A leg at rest is read as its stored row: the value value() gives, without
            // preparing the row for many reads (after a post the row is seldom read again).
            keys[first] = legs.state() == db::DsState::Browse ? legs.valueAt(legs.recNo(), fields[i]) : legs.value(fields[i]);
            keyRead[first] = m_legEvents;
        }
        const QVariant &key = keys[first];
        if (noKey(key))
            continue;
        place(i, *cat, catKey, key);
    }
}

} // namespace vorn::trips
