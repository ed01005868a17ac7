#include "bench/Tableau.h"

#include <QTextStream>

#include <algorithm>
#include <cstdio>

double Mediane(std::vector<double> t)
{
    if (t.empty())
        return 0;
    std::sort(t.begin(), t.end());
    const std::size_t m = t.size() / 2;
    return t.size() % 2 != 0 ? t[m] : (t[m - 1] + t[m]) / 2;
}

QString Duree(double dMillisecondes)
{
    if (dMillisecondes >= 1000)
        return QString::number(dMillisecondes / 1000, 'f', 2) + QStringLiteral(" s");
    const int nDecimales = dMillisecondes >= 100 ? 0 : dMillisecondes >= 10 ? 1 : dMillisecondes >= 1 ? 2 : 3;
    return QString::number(dMillisecondes, 'f', nDecimales) + QStringLiteral(" ms");
}

void ImprimeTableau(const std::vector<Ligne>& tLignes)
{
    QTextStream sortie(stdout);
    sortie << "| What | Byteloupe | Reference | Ratio | Target | Met |\n"
           << "|---|---:|---|---:|---|---|\n";
    for (const Ligne& l : tLignes)
        sortie << "| " << l.sQuoi << " | " << l.sMesure << " | " << l.sReference << " | "
               << (l.dRatio < 0 ? QStringLiteral("—") : QString::number(l.dRatio, 'f', 2) + u'×') << " | "
               << l.sCible << " | " << (l.bAtteinte ? "yes" : "**no**") << " |\n";
}

double Ratio(double dMesure, double dReference)
{
    return dReference > 0 ? dMesure / dReference : -1;
}

QString Mio(qint64 nOctets)
{
    return QString::number(static_cast<double>(nOctets) / (1024 * 1024), 'f', 1) + QStringLiteral(" MiB");
}

QString DureeEtEtendue(const std::vector<double>& tDurees)
{
    if (tDurees.empty())
        return QStringLiteral("n/a");
    const auto [pMin, pMax] = std::minmax_element(tDurees.begin(), tDurees.end());
    return Duree(Mediane(tDurees)) + QStringLiteral(" (") + Duree(*pMin) + QStringLiteral("–") + Duree(*pMax) + u')';
}

void Signale(const QString& s)
{
    std::fprintf(stderr, "%s\n", qPrintable(s));
}
