#pragma once

#include <QtGlobal>

// What the benchmark asks of the system: an empty page cache, and the process's peak
// memory.

// Empties the page cache, which only root may do; false where it cannot be done.
bool VideCache();

// The process's peak resident memory (VmHWM), in bytes; -1 where it cannot be read.
qint64 Pic();

// Brings the peak down to the memory in use now; false where the system does not allow it.
bool RemetPicAZero();
