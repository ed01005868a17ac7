#pragma once

#include <cstddef>

// Memory for the document's bytes, straight from the system: aligned to a page (the
// system copies a file into page-aligned memory markedly faster than into memory a few
// bytes past a page boundary), never filled by the program (a gigabyte filled costs as
// much as a gigabyte read), and given back whole the moment it is freed. One
// implementation per system: MemoirePagesPosix.cpp, MemoirePagesWindows.cpp.

// nOctets bytes of page-aligned memory, or nullptr when the system has none to give.
// nOctets 0 gives nullptr.
void* AlloueMemoirePages(std::size_t nOctets) noexcept;

// Gives back memory from AlloueMemoirePages, with the size it was asked with. nullptr
// is allowed and does nothing.
void LibereMemoirePages(void* p, std::size_t nOctets) noexcept;
