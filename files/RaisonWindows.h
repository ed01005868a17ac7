#pragma once

#include <QString>

// Windows error codes (GetLastError) in the terms of the rest of files/.

// The nearest error number (errno), for the portable code that takes one: the codes that
// have one map to it; any other code of 200 and above passes unchanged, so that
// RaisonSysteme reads « erreur système N » with Windows' own number; the few lower codes
// without an equivalent, which would read as another error number, stand as EIO.
int ErrnoDeWindows(unsigned long nErreur);

// The French reason shown after « Impossible de … : », as RaisonSysteme gives for error
// numbers, with the texts that only Windows needs (a file used by another program…).
// Never the system's own message, which is in the system's language and ends in a
// period of its own.
QString RaisonWindows(unsigned long nErreur);
