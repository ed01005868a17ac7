#include "tests/support/Fichiers.h"

#include <QDir>
#include <QFile>

bool EcritFichier(const QString& sChemin, const QByteArray& octets)
{
    QFile f(sChemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}

QByteArray LitTout(const QString& sChemin)
{
    QFile f(sChemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Octets(const TableauOctets& t)
{
    return QByteArray(reinterpret_cast<const char*>(t.Donnees()), t.Taille());
}

QByteArray OctetsCroissants(int n)
{
    QByteArray octets(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        octets[i] = static_cast<char>(i & 0xFF);
    return octets;
}

QStringList Noms(const QString& sDossier)
{
    QStringList tNoms = QDir(sDossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    tNoms.sort();
    return tNoms;
}
