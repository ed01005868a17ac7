#include "bench/Tableau.h"

#include <QTextStream>

#include <algorithm>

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
