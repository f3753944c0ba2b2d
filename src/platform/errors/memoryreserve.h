#pragma once
// Memory held back for work that must not run out of it.
#include <cstddef>

namespace vorn {

// Address space taken from the system and never touched (it uses no memory while held). While it
// is held, the program runs out of memory that much sooner; releasing it gives the room back at
// once to what comes next: the steps after a calculation's walk, or the clean-up after a failure.
class MemoryReserve {
public:
    MemoryReserve() = default;
    ~MemoryReserve() { release(); }
    MemoryReserve(const MemoryReserve &) = delete;
    MemoryReserve &operator=(const MemoryReserve &) = delete;

    // Holds bytes (what was held before is released first); throws std::bad_alloc when the
    // system refuses them.
    void hold(size_t bytes);
    void release() noexcept;
    bool held() const { return m_address != nullptr; }

private:
    void *m_address = nullptr;
    size_t m_bytes = 0;
};

} // namespace vorn
