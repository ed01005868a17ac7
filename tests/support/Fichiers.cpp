#include "tests/support/Fichiers.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <limits>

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

QString PrepareFichier2Gio(const QString& sChemin, const QByteArray& fin)
{
    constexpr qint64 nTaille = std::numeric_limits<std::int32_t>::max();
    {
        QFile f(sChemin);
        if (!f.open(QIODevice::WriteOnly) || !f.seek(nTaille - fin.size()) || f.write(fin) != fin.size())
            return QStringLiteral("Pas de place pour un fichier creux de 2 Gio dans le dossier temporaire.");
    }
#if defined(__SANITIZE_ADDRESS__)
    void* pEssai = std::malloc(static_cast<std::size_t>(nTaille));
    if (!pEssai)
        return QStringLiteral("ASan n'a pas pu allouer les 2 Gio du document.");
    std::free(pEssai);
#endif
    return {};
}
