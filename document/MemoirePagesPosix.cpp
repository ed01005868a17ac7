#include "document/MemoirePages.h"

#include <sys/mman.h>

// An anonymous private mapping: page-aligned, its pages given by the system only as they
// are first written (so a file read into it is touched once), and unmapped at once when
// freed, whatever the allocator would have kept.
void* AlloueMemoirePages(std::size_t nOctets) noexcept
{
    if (nOctets == 0)
        return nullptr;
    void* p = ::mmap(nullptr, nOctets, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void LibereMemoirePages(void* p, std::size_t nOctets) noexcept
{
    if (p)
        ::munmap(p, nOctets);
}
