#pragma once
// Keeps every vehicle catalogue of a side on the current leg's vehicle: whenever another leg
// becomes current or a bound leg field changes, each catalogue makes its first row whose key
// equals the leg field current, searching only the rows its filter lets through, and stays where
// it is when none matches. The models' row check relies on it, also during a calculation run.
#include "common/side.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace vorn::db {
class Dataset;
}

namespace vorn::trips {

struct SideModels;

class CataloguePositioner : public QObject {
    Q_OBJECT
public:
    struct Binding {
        std::function<db::Dataset *()> catalogue; // null or closed: skipped
        QString key; // catalogue column
        QString legField; // leg field holding the key
    };

    // Binds the side's standard lists (Navn to Beskrivelse, Navn, RuteNavn; passenger Litra to the train
    // types and Ombord to the boarding forms; freight Ombord to TrMode).
    // legs: the side's leg table; litra: the freight train list (GLitra), unused on the passenger side.
    CataloguePositioner(Side side, SideModels &models, db::Dataset &legs, db::Dataset &litra, QObject *parent = nullptr);

    void add(Binding b)
    {
        m_bindings.push_back(std::move(b));
        m_placed.emplace_back();
        m_legFieldsKnown = false;
    }
    // Positions every catalogue on the current leg.
    void position();

private:
    void positionField(int fieldIndex);
    // The leg field of each binding by position (-1: the leg table has none), found again
    // whenever the leg table opens.
    const std::vector<int> &legFieldIndexes()
    {
        // Asked on every change of a leg field: the answer is nearly always known.
        return m_legFieldsKnown && m_legFields.size() == m_bindings.size() ? m_legFields : findLegFields();
    }
    const std::vector<int> &findLegFields();
    // Locates key in the binding's catalogue, unless its last locate there must find the same:
    // a run moves and posts every leg with the same few vehicles.
    void place(size_t binding, db::Dataset &cat, int catKey, const QVariant &key);

    // What a binding's last locate found. Its answer stands while the catalogue is the same
    // object in Browse with the same fields, rows and view (its generation): the same key then
    // finds the same first row, and a catalogue still on that row, or one the key was not found
    // in, would not move.
    struct Placed {
        QPointer<db::Dataset> catalogue; // null once it is gone
        quint64 generation = 0;
        quint64 fields = 0;
        QVariant key;
        int row = -1; // the row found; -1: none, the catalogue stayed
        bool valid = false;
    };

    db::Dataset &m_legs;
    std::vector<Binding> m_bindings;
    std::vector<Placed> m_placed; // by binding
    std::vector<int> m_legFields;
    std::vector<int> m_firstOfField; // by binding: the first binding that follows the same leg field
    std::vector<char> m_bound; // by leg field: a binding follows it
    bool m_legFieldsKnown = false;
    // Counts the leg's moves, posts, cancels and field changes seen: a key read from the leg
    // holds for the other bindings of its field while it stays.
    quint64 m_legEvents = 0;
};

} // namespace vorn::trips
