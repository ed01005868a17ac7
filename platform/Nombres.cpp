#include "platform/Nombres.h"

namespace {

constexpr QChar cEspaceFine(0x202F);

} // namespace

QString GroupeChiffres(std::int64_t n)
{
    const QString sChiffres = QString::number(n);
    const qsizetype nSigne = n < 0 ? 1 : 0;
    QString s = sChiffres.left(nSigne);
    for (qsizetype i = nSigne; i < sChiffres.size(); ++i) {
        const qsizetype nReste = sChiffres.size() - i;
        if (i > nSigne && nReste % 3 == 0)
            s += cEspaceFine;
        s += sChiffres[i];
    }
    return s;
}
