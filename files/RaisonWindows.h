#pragma once

#include <QString>

// A Windows error code (GetLastError) as the French reason shown after « Impossible de
// … : », as RaisonSysteme does for error numbers. Any code without a text of its own
// reads « erreur système N », never the system's own message (in the system's
// language, with its own final period).
QString RaisonWindows(unsigned long nErreur);

// The reason for the calling thread's last error.
QString RaisonDerniereErreur();
