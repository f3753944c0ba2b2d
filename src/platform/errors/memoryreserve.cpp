#include "memoryreserve.h"

#include <new>
#include <sys/mman.h>

namespace vorn {

void MemoryReserve::hold(size_t bytes)
{
    release();
    // Writable and private, so that it counts against every limit an allocation meets (the
    // address space, and the commit limit where the system keeps one); untouched, it takes no RAM.
    void *p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    m_address = p;
    m_bytes = bytes;
}

void MemoryReserve::release() noexcept
{
    if (!m_address)
        return;
    ::munmap(m_address, m_bytes);
    m_address = nullptr;
    m_bytes = 0;
}

} // namespace vorn
