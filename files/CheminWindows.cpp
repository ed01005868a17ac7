#include "files/CheminWindows.h"

#include <QDir>

std::wstring CheminWindows(const QString& sChemin)
{
    return QDir::toNativeSeparators(sChemin).toStdWString();
}
