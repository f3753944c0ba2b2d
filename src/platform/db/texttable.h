#pragma once
// Items found by their text: open addressing over item numbers, with the texts kept where the
// items keep them.
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <algorithm>
#include <vector>

namespace vorn::db {

// A set of items (numbers below 2^32 - 1) looked up by a text each of them has. The table holds
// only an item's number and its text's hash; the caller says where an item's text is. Its storage
// is one std::vector: when memory runs out, growing it throws std::bad_alloc and leaves the table
// as it was (a QHash that cannot grow on insert ends the program instead).
class TextTable {
public:
    static size_t hashOf(QStringView s) { return qHash(s, 0); }

    // The item whose text equals s (hash: hashOf(s)), or -1. textOf(item) gives an item's text.
    template <class TextOf>
    qint64 find(QStringView s, size_t hash, TextOf textOf) const
    {
        if (m_slots.empty())
            return -1;
        const size_t mask = m_slots.size() - 1;
        const quint32 h = quint32(hash);
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot &slot = m_slots[i];
            if (slot.item == 0)
                return -1;
            if (slot.hash == h && QStringView(textOf(slot.item - 1)) == s)
                return qint64(slot.item - 1);
        }
    }

    // Room for `entries` items in all; throws std::bad_alloc with the table unchanged.
    void reserve(size_t entries)
    {
        size_t want = 16;
        while (want < 2 * entries) // at most half full: short probes
            want *= 2;
        if (want <= m_slots.size())
            return;
        std::vector<Slot> grown(want);
        const size_t mask = want - 1;
        for (const Slot &slot : m_slots)
            if (slot.item != 0)
                place(grown, mask, slot);
        m_slots.swap(grown);
    }

    // Adds an item whose text is not in the table yet; reserve(size() + 1) first.
    void add(quint32 item, size_t hash) noexcept
    {
        Q_ASSERT(2 * (m_size + 1) <= m_slots.size());
        place(m_slots, m_slots.size() - 1, Slot{item + 1, quint32(hash)});
        ++m_size;
    }

    size_t size() const { return m_size; }
    // Empties the table and keeps its storage.
    void clear()
    {
        std::fill(m_slots.begin(), m_slots.end(), Slot{});
        m_size = 0;
    }
    // Empties the table and lets its storage go.
    void release()
    {
        std::vector<Slot>().swap(m_slots);
        m_size = 0;
    }

private:
    struct Slot {
        quint32 item = 0; // the item's number + 1; 0 for an empty slot
        quint32 hash = 0;
    };
    static void place(std::vector<Slot> &table, size_t mask, const Slot &slot) noexcept
    {
        size_t i = slot.hash & mask;
        while (table[i].item != 0)
            i = (i + 1) & mask;
        table[i] = slot;
    }

    std::vector<Slot> m_slots; // a power of two in size, or empty
    size_t m_size = 0;
};

} // namespace vorn::db
