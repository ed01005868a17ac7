#include "files/NomRepresentable.h"

// Windows names are UTF-16, as QString is: every name Qt hands over is exact.
bool NomRepresentable(const QString&)
{
    return true;
}
