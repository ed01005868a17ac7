#include "tests/support/MemoireGardee.h"

#include <windows.h>

MemoireGardee::MemoireGardee(std::size_t nOctets, std::size_t offset) : nTaille(nOctets)
{
    // Reserved without memory behind it: no access anywhere, then one page committed.
    void* p = VirtualAlloc(nullptr, nOctets, MEM_RESERVE, PAGE_NOACCESS);
    if (!p)
        return;
    pDebut = static_cast<std::uint8_t*>(p);
    SYSTEM_INFO systeme;
    GetSystemInfo(&systeme);
    const std::size_t nPage = systeme.dwPageSize;
    if (!VirtualAlloc(pDebut + offset / nPage * nPage, nPage, MEM_COMMIT, PAGE_READWRITE)) {
        VirtualFree(pDebut, 0, MEM_RELEASE);
        pDebut = nullptr;
    }
}

MemoireGardee::~MemoireGardee()
{
    if (pDebut)
        VirtualFree(pDebut, 0, MEM_RELEASE);
}
