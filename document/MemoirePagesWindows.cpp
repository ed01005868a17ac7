#include "document/MemoirePages.h"

#include <windows.h>

// Reserved and committed at once, page-aligned and zero only as each page is first
// touched, released whole when freed.
void* AlloueMemoirePages(std::size_t nOctets) noexcept
{
    if (nOctets == 0)
        return nullptr;
    return VirtualAlloc(nullptr, nOctets, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void LibereMemoirePages(void* p, std::size_t /*nOctets*/) noexcept
{
    if (p)
        VirtualFree(p, 0, MEM_RELEASE);
}
