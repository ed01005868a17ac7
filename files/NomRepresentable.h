#pragma once

#include <QString>

// Whether the path names exactly one file as the system spells it. Qt stands U+FFFD
// for the bytes of a name that are not valid in the system's encoding, and a path
// holding such a U+FFFD would name another file, or none; a name that holds the
// character U+FFFD itself is valid. A U+FFFD is refused only where a name of the folder
// that is not valid text reads as that part of the path.
bool NomRepresentable(const QString& sChemin);
