#pragma once
// Values of a pure formula kept by the exact bits of its arguments: legs at the same speeds with
// the same parameter row get the same value, bit for bit, without evaluating the formula again.
// A fixed table where a newer value takes the place of an older one; allocated on first use.
#include <QtGlobal>

#include <array>
#include <cstring>
#include <vector>

namespace vorn::models {

template <size_t Words, size_t Slots>
class ExactMemo {
public:
    using Key = std::array<quint32, Words>;

    // Appends the bits of a float or an int to a key under construction.
    struct KeyBuilder {
        Key key{};
        size_t n = 0;
        KeyBuilder &add(float v)
        {
            std::memcpy(&key[n++], &v, sizeof v);
            return *this;
        }
        KeyBuilder &add(qint32 v)
        {
            key[n++] = quint32(v);
            return *this;
        }
    };

    // compute() when the key is not kept; an exception it throws keeps nothing.
    template <class Compute>
    double value(const Key &key, Compute compute)
    {
        if (m_slots.empty())
            m_slots.resize(Slots);
        quint64 h = 0x9E3779B97F4A7C15ull;
        for (quint32 w : key)
            h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
        Slot &s = m_slots[size_t(h % Slots)];
        if (s.used && same(s.key, key))
            return s.value;
        const double v = compute();
        s.key = key;
        s.value = v;
        s.used = true;
        return v;
    }

private:
    static bool same(const Key &a, const Key &b)
    {
        quint32 diff = 0;
        for (size_t i = 0; i < Words; ++i)
            diff |= a[i] ^ b[i];
        return diff == 0;
    }

    struct Slot {
        Key key{};
        bool used = false;
        double value = 0;
    };
    std::vector<Slot> m_slots;
};

} // namespace vorn::models
