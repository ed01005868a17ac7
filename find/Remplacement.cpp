/*
 * Reads a typed replacement into positions to write and lays them over a match. Both readers pass
 * a pattern reading to one conversion, which hands on its refusal or checks the length, so that
 * Remplace can walk the replacement and the match with one index. A refused reading comes back
 * with an empty replacement.
 */
#include "find/Remplacement.h"

#include "platform/Nombres.h"

namespace {

QString Octets(std::size_t n)
{
    return n < 2 ? QStringLiteral("%1 octet").arg(n) : QStringLiteral("%1 octets").arg(GroupeChiffres(std::int64_t(n)));
}

// The pattern's positions turned into what they write; refused when they are not as many
// as the pattern's.
LectureRemplacement Convertit(const LectureMotif& lecture, std::size_t nLongueurMotif)
{
    if (!lecture.Lu())
        return {{}, lecture.sRaison};
    if (lecture.motif.size() != nLongueurMotif)
        return {{},
                QStringLiteral("Le remplacement (%1) n'a pas la longueur du motif (%2).")
                    .arg(Octets(lecture.motif.size()), Octets(nLongueurMotif))};
    // A joker becomes a kept byte: its b is copied too, but Remplace skips it.
    LectureRemplacement r;
    for (const PositionMotif& p : lecture.motif)
        r.remplacement.push_back({p.b, p.bJoker});
    return r;
}

} // namespace

LectureRemplacement LitRemplacementHexa(const QString& s, std::size_t nLongueurMotif)
{
    return Convertit(LitPairesHexa(s, QStringLiteral("Remplacement")), nLongueurMotif);
}

LectureRemplacement LitRemplacementTexte(const QString& s, std::size_t nLongueurMotif)
{
    return Convertit(LitTexte1252(s, true), nLongueurMotif);
}

void Remplace(const Remplacement& remplacement, std::span<std::uint8_t> occurrence)
{
    // occurrence must hold at least as many bytes as the replacement has positions.
    for (std::size_t i = 0; i < remplacement.size(); ++i) {
        if (!remplacement[i].bGarde)
            occurrence[i] = remplacement[i].b;
    }
}

bool EstOccurrence(const Motif& motif, std::span<const std::uint8_t> octets)
{
    // Tested before the loop, which indexes both by i: 3 bytes selected are no match for 4
    // positions.
    if (octets.size() != motif.size())
        return false;
    for (std::size_t i = 0; i < motif.size(); ++i) {
        if (!motif[i].Accepte(octets[i]))
            return false;
    }
    return true;
}

QString MessageRemplacees(std::int64_t n)
{
    if (n == 0)
        return QStringLiteral("Aucune occurrence.");
    return n == 1 ? QStringLiteral("1 occurrence remplacée.")
                  : QStringLiteral("%1 occurrences remplacées.").arg(GroupeChiffres(n));
}
