#include "find/Motif.h"

#include "document/ValeursHexa.h"

#include <QStringList>

namespace {

LectureMotif Refus(const QString& sRaison)
{
    return {{}, sRaison};
}

LectureMotif RefusHexa(const QString& sNom, const QString& sMorceau)
{
    return Refus(QStringLiteral("%1 hexadécimal incorrect : « %2 ».").arg(sNom, sMorceau));
}

LectureMotif RefusImpair(const QString& sNom, const QString& sMot)
{
    return Refus(QStringLiteral("%1 hexadécimal incorrect : « %2 » a un nombre impair de chiffres.").arg(sNom, sMot));
}

int ValeurChiffre(QChar c)
{
    const int n = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
    return c.unicode() < 0x80 ? n : -1;
}

// One pair of characters: two digits, or ?? for any byte; false for anything else.
bool LitPaire(QChar c1, QChar c2, PositionMotif& position)
{
    if (c1 == u'?' && c2 == u'?') {
        position.bJoker = true;
        return true;
    }
    const int n1 = ValeurChiffre(c1);
    const int n2 = ValeurChiffre(c2);
    if (n1 < 0 || n2 < 0)
        return false;
    position.b = position.bAutre = static_cast<std::uint8_t>(n1 * 16 + n2);
    return true;
}

// The other case of a character where the code page holds it, else the code itself.
int AutreCasse(QChar c, int code)
{
    for (const QChar autre : {c.toUpper(), c.toLower()}) {
        const int nAutre = autre == c ? -1 : CodeDuCar(autre);
        if (nAutre >= 0)
            return nAutre;
    }
    return code;
}

// A pattern must hold at least one position.
LectureMotif NonVide(LectureMotif lecture)
{
    if (lecture.Lu() && lecture.motif.empty())
        return Refus(QStringLiteral("Motif vide."));
    return lecture;
}

} // namespace

LectureMotif LitPairesHexa(const QString& s, const QString& sNom)
{
    LectureMotif lecture;
    for (const QString& sMot : s.simplified().split(u' ', Qt::SkipEmptyParts)) {
        qsizetype i = 0;
        for (; i + 1 < sMot.size(); i += 2) {
            PositionMotif position;
            if (!LitPaire(sMot[i], sMot[i + 1], position))
                return RefusHexa(sNom, sMot.mid(i, 2));
            lecture.motif.push_back(position);
        }
        // Every pair was read but the last digit has none.
        if (i < sMot.size())
            return RefusImpair(sNom, sMot);
    }
    return lecture;
}

LectureMotif LitMotifHexa(const QString& s)
{
    return NonVide(LitPairesHexa(s, QStringLiteral("Motif")));
}

LectureMotif LitTexte1252(const QString& s, bool bCasse)
{
    LectureMotif lecture;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const int code = CodeDuCar(c);
        if (code < 0) {
            // A character beyond the 16-bit range is two code units: both are named.
            const qsizetype n = c.isHighSurrogate() && i + 1 < s.size() ? 2 : 1;
            return Refus(QStringLiteral("Caractère absent de la page de code Windows-1252 : « %1 ».")
                             .arg(s.mid(i, n)));
        }
        PositionMotif position;
        position.b = static_cast<std::uint8_t>(code);
        position.bAutre = static_cast<std::uint8_t>(bCasse ? code : AutreCasse(c, code));
        lecture.motif.push_back(position);
    }
    return lecture;
}

LectureMotif LitMotifTexte(const QString& s, bool bCasse)
{
    return NonVide(LitTexte1252(s, bCasse));
}
