#pragma once

#include <QString>

// A system error number as the French reason shown after « Impossible de … : ». Every
// error the program can meet has its own text; any other reads « erreur système N »,
// never the system's own (English) message.
QString RaisonSysteme(int nErreur);
