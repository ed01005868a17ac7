#include "bench/MesureRecherche.h"

#include "document/ValeursHexa.h"
#include "bench/BancRecherche.h"
#include "bench/MesureAnnulation.h"
#include "bench/MesureRechercheAdverse.h"
#include "find/Chercheur.h"
#include "find/Motif.h"

#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Bytes from xorshift64*, with 0xFF left out so that memchr has a byte to miss.
void RemplitAleatoire(Tampon& tampon)
{
    std::uint64_t x = 0x9E3779B97F4A7C15ULL;
    std::uint8_t* p = tampon.t.Donnees();
    for (std::int64_t i = 0; i < tampon.t.Taille(); i += 8) {
        x ^= x >> 12;
        x ^= x << 25;
        x ^= x >> 27;
        const std::uint64_t mot = x * 0x2545F4914F6CDD1DULL;
        for (std::int64_t j = 0; j < 8 && i + j < tampon.t.Taille(); ++j) {
            const auto b = std::uint8_t(mot >> (8 * j));
            p[i + j] = b == 0xFF ? 0xFE : b;
        }
    }
}

// French words in Windows-1252, capitals after each full stop: letters, blanks and
// punctuation in the proportions of prose, and no zero byte.
void RemplitTexte(Tampon& tampon)
{
    const QStringList tMots = QStringLiteral(
        "le la les de des du un une et est en que qui dans pour pas sur plus par avec fichier octet "
        "page valeur mémoire recherche affiche enregistre ouvre offset taille caractère modifié "
        "fenêtre être très où déjà cœur œuvre élève naïf ça lui nous vous ils elles avoir faire")
                                  .split(u' ');
    std::vector<QByteArray> tOctets;
    for (const QString& s : tMots) {
        QByteArray mot;
        for (const QChar c : s)
            mot += char(CodeDuCar(c));
        tOctets.push_back(mot);
    }
    std::uint64_t x = 88172645463325252ULL;
    std::uint8_t* p = tampon.t.Donnees();
    const std::int64_t n = tampon.t.Taille();
    bool bMajuscule = true;
    for (std::int64_t i = 0; i < n;) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        QByteArray mot = tOctets[x % tOctets.size()];
        if (bMajuscule)
            mot[0] = char(std::toupper(static_cast<unsigned char>(mot[0])));
        bMajuscule = (x >> 20) % 12 == 0;
        mot += bMajuscule ? ". " : (x >> 30) % 9 == 0 ? ", " : " ";
        const std::int64_t k = std::min<std::int64_t>(mot.size(), n - i);
        std::memcpy(p + i, mot.constData(), std::size_t(k));
        i += k;
    }
}

// Any match of the pattern that the random bytes hold by chance is broken up, so that a
// search reads the whole buffer.
void RetireOccurrences(Tampon& tampon, const Motif& motif)
{
    const Chercheur chercheur(motif, tampon.Octets());
    for (Chercheur::Resultat r = chercheur.Suivant(0, tampon.t.Taille(), {}); r.fin == Chercheur::Fin::Trouve;
         r = chercheur.Suivant(r.nOffset, tampon.t.Taille(), {})) {
        for (std::size_t i = 0; i < motif.size(); ++i) {
            if (!motif[i].bJoker) {
                tampon.t[std::int32_t(r.nOffset + std::int64_t(i))] = motif[i].b ^ 1;
                break;
            }
        }
    }
}

void MesureAleatoire(Tampon& tampon, std::vector<Ligne>& tLignes)
{
    RemplitAleatoire(tampon);
    const std::vector<std::pair<QString, Motif>> tMotifs{
        {QStringLiteral("1-byte pattern"), Hexa("FF")},
        {QStringLiteral("4-byte pattern"), Hexa("4D 5A 90 07")},
        {QStringLiteral("16-byte pattern"), Hexa("4D 5A 90 07 13 00 7E 20 4D 5A 90 07 13 00 7E 21")},
        {QStringLiteral("4-byte pattern with ??"), Hexa("4D ?? 90 07")},
        {QStringLiteral("16-byte pattern with ??"), Hexa("4D 5A ?? 07 13 00 7E 20 4D ?? ?? 07 13 00 7E 21")},
    };
    for (const auto& [sNom, motif] : tMotifs)
        RetireOccurrences(tampon, motif);
    BancRecherche banc(tampon.Octets(), 0xFF, tLignes);
    for (const auto& [sNom, motif] : tMotifs) {
        for (const bool bArriere : {false, true})
            banc.Recherche(QStringLiteral("find, random bytes, %1").arg(sNom), motif, bArriere);
    }
    banc.Autres(QStringLiteral("random bytes, 4-byte pattern"), tMotifs[1].second);
    banc.Autres(QStringLiteral("random bytes, 16-byte pattern"), tMotifs[2].second);
    // One match every 256 bytes, counted.
    const Motif motif = Hexa("DE AD BE EF");
    RetireOccurrences(tampon, motif);
    for (std::int64_t i = 0; i + 4 <= tampon.t.Taille(); i += 256)
        std::memcpy(tampon.t.Donnees() + i, "\xDE\xAD\xBE\xEF", 4);
    BancRecherche(tampon.Octets(), 0xFF, tLignes)
        .Compte(QStringLiteral("count, random bytes, one match per 256 bytes"), motif,
                (std::int64_t(tampon.t.Taille()) + 255) / 256);
}

void MesureTexte(Tampon& tampon, std::vector<Ligne>& tLignes)
{
    RemplitTexte(tampon);
    BancRecherche banc(tampon.Octets(), 0x00, tLignes);
    const QString sMotif = QStringLiteral("mémoire tampon");
    for (const bool bCasse : {true, false}) {
        const Motif motif = LitMotifTexte(bCasse ? sMotif : sMotif.toUpper(), bCasse).motif;
        for (const bool bArriere : {false, true})
            banc.Recherche(QStringLiteral("find, French text, « %1 »%2")
                               .arg(bCasse ? sMotif : sMotif.toUpper(),
                                    bCasse ? QStringLiteral(", case kept") : QStringLiteral(", either case")),
                           motif, bArriere, {}, 0.4);
    }
}

void MesureDebordements(Tampon& tampon, std::vector<Ligne>& tLignes)
{
    const struct
    {
        QString sNom;
        std::uint8_t bRemplissage;
        Motif motif;
    } tCas[] = {
        {QStringLiteral("zeros, 00 00 00 00 00 00 00 01"), 0x00, Hexa("00 00 00 00 00 00 00 01")},
        {QStringLiteral("AB AB …, 16-byte AB … AB AC"), 0xAB, Hexa("AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AC")},
    };
    for (const auto& cas : tCas) {
        std::memset(tampon.t.Donnees(), cas.bRemplissage, std::size_t(tampon.t.Taille()));
        BancRecherche banc(tampon.Octets(), std::uint8_t(cas.bRemplissage ^ 0x55), tLignes);
        banc.Recherche(QStringLiteral("find, flood: %1").arg(cas.sNom), cas.motif, false, {}, 0.05);
        banc.Autres(QStringLiteral("flood: ") + cas.sNom, cas.motif);
        // The anchors put on the byte that fills the buffer: every start is a candidate,
        // and the automaton's linear bound is what is measured.
        for (const bool bArriere : {false, true})
            banc.Recherche(QStringLiteral("find, flood: %1, anchors forced onto the filling byte").arg(cas.sNom),
                           cas.motif, bArriere, Ancres{0, 1}, 0.05);
    }
}

} // namespace

void MesureRecherche(std::vector<Ligne>& tLignes)
{
    Tampon tampon;
    MesureAleatoire(tampon, tLignes);
    MesureTexte(tampon, tLignes);
    MesureDebordements(tampon, tLignes);
    MesureRechercheAdverse(tampon.Octets(), tLignes);
    std::memset(tampon.t.Donnees(), 0, std::size_t(tampon.t.Taille()));
    MesureAnnulation({tampon.t.Donnees(), std::size_t(tampon.t.Taille())}, tLignes);
}

void MesureRechercheAdverseSeule(std::vector<Ligne>& tLignes)
{
    Tampon tampon;
    MesureRechercheAdverse(tampon.Octets(), tLignes);
}
