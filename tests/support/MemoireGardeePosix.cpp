#include "tests/support/MemoireGardee.h"

#include <sys/mman.h>
#include <unistd.h>

MemoireGardee::MemoireGardee(std::size_t nOctets, std::size_t offset) : nTaille(nOctets)
{
    // Reserved without memory behind it: no access anywhere, then one page opened.
    void* p = mmap(nullptr, nOctets, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED)
        return;
    pDebut = static_cast<std::uint8_t*>(p);
    const auto nPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    if (mprotect(pDebut + offset / nPage * nPage, nPage, PROT_READ | PROT_WRITE) != 0) {
        munmap(pDebut, nTaille);
        pDebut = nullptr;
    }
}

MemoireGardee::~MemoireGardee()
{
    if (pDebut)
        munmap(pDebut, nTaille);
}
