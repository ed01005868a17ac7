/*
 * Turns a value typed in a row into the bytes to write there. EncodeValeur checks the room left in
 * the file, trims the text, normalises it to ASCII, reads it as an integer or a float and lays its
 * bits out in the byte order. The first step that fails ends the work with a French reason and no
 * bytes. The range is settled while reading, before Octets keeps only the row's width.
 */
#include "inspect/Encodage.h"

#include <bit>
#include <charconv>
#include <optional>
#include <string>
#include <system_error>

namespace {

enum class Refus { PasUnNombre, HorsIntervalle };

struct Nombre
{
    std::uint64_t v = 0; // two's complement in the row's width
    // When set, v is just a filler 0 and must not be encoded.
    std::optional<Refus> refus;
};

bool EstEntierSigne(Interpretation lecture)
{
    return lecture == Interpretation::Entier8Signe || lecture == Interpretation::Entier16Signe
        || lecture == Interpretation::Entier32Signe || lecture == Interpretation::Entier64Signe;
}

// The text as ASCII for the C++ readers: blanks left out, the minus sign and the
// infinity that the row shows as the readers write them, the decimal comma a point.
std::optional<std::string> Normalise(const QString& sTexte)
{
    std::string s;
    for (const QChar c : sTexte) {
        // Blanks go wherever they stand, so digits grouped as « 1 234 » read as 1234.
        if (c.isSpace() || c == QChar(0x202F))
            continue;
        if (c == QChar(0x2212))
            s += '-';
        else if (c == QChar(0x221E))
            s += "inf";
        else if (c == u',')
            s += '.';
        else if (c.unicode() < 0x80)
            s += char(c.unicode());
        else
            return std::nullopt;
    }
    return s;
}

Nombre LitEntier(const std::string& s, std::size_t nLargeur, bool bSigne)
{
    // The sign is taken off by hand and the magnitude read unsigned, so that one 64-bit read
    // covers both -2^63 and 2^64 - 1.
    const bool bNegatif = !s.empty() && s[0] == '-';
    const std::size_t nDebut = !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (nDebut == s.size())
        return {0, Refus::PasUnNombre};
    std::uint64_t m = 0;
    const char* pFin = s.data() + s.size();
    const std::from_chars_result r = std::from_chars(s.data() + nDebut, pFin, m);
    // Stopping before the end means stray characters, as in « 12x » or « 1,5 ». An overflow
    // consumes all its digits, so it passes here and is refused below as out of range.
    if (r.ptr != pFin || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range))
        return {0, Refus::PasUnNombre};
    const unsigned nBits = unsigned(8 * nLargeur);
    // The largest magnitude of each sign: 2^(bits-1) - 1 and 2^(bits-1) signed, 2^bits - 1 and 0 unsigned.
    const std::uint64_t nMaxPositif = bSigne ? (std::uint64_t(1) << (nBits - 1)) - 1 : ~std::uint64_t(0) >> (64 - nBits);
    // On 8 bits the limits are 127 and 128 signed, 255 and 0 unsigned: « -0 » is accepted in an
    // unsigned row, « -1 » is not.
    const std::uint64_t nMaxNegatif = bSigne ? std::uint64_t(1) << (nBits - 1) : 0;
    if (r.ec == std::errc::result_out_of_range || m > (bNegatif ? nMaxNegatif : nMaxPositif))
        return {0, Refus::HorsIntervalle};
    // Unsigned subtraction wraps: -1 becomes 64 one bits, of which Octets keeps FF FF for a 16-bit
    // row.
    return {bNegatif ? std::uint64_t(0) - m : m, std::nullopt};
}

// Mot must be as wide as Flottant for bit_cast. Reading straight into the row's own type avoids
// rounding twice, through double and then float.
template <typename Flottant, typename Mot>
Nombre LitFlottant(const std::string& s)
{
    // from_chars takes no plus sign.
    const std::size_t nDebut = !s.empty() && s[0] == '+' ? 1 : 0;
    Flottant f = 0;
    const char* pFin = s.data() + s.size();
    const std::from_chars_result r = std::from_chars(s.data() + nDebut, pFin, f);
    if (r.ptr != pFin || nDebut == s.size() || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range))
        return {0, Refus::PasUnNombre};
    // Tested after the syntax, so « 1e999 » is out of range while « 1e999x » is not a number.
    if (r.ec == std::errc::result_out_of_range)
        return {0, Refus::HorsIntervalle};
    return {std::bit_cast<Mot>(f), std::nullopt};
}

Nombre LitNombre(Interpretation lecture, const std::string& s, std::size_t nLargeur)
{
    if (lecture == Interpretation::Flottant32)
        return LitFlottant<float, std::uint32_t>(s);
    if (lecture == Interpretation::Flottant64)
        return LitFlottant<double, std::uint64_t>(s);
    return LitEntier(s, nLargeur, EstEntierSigne(lecture));
}

// The row's name after « de »: « de l'entier 16 bits non signé », « du flottant 32 bits ».
QString DuNom(Interpretation lecture)
{
    // The elision follows the lowered first letter: « entier » takes « de l' », « flottant » takes
    // « du ».
    QString sNom = NomInterpretation(lecture);
    sNom[0] = sNom[0].toLower();
    return (sNom.startsWith(u'e') ? QStringLiteral("de l'") : QStringLiteral("du ")) + sNom;
}

QString Raison(Interpretation lecture, Refus refus, const QString& sTexte)
{
    // Both texts go in one arg call, so a « %2 » typed by the user is not filled in as a
    // placeholder.
    if (refus == Refus::HorsIntervalle)
        return QStringLiteral("%1 : hors de l'intervalle %2").arg(sTexte, DuNom(lecture));
    const bool bEntier = lecture != Interpretation::Flottant32 && lecture != Interpretation::Flottant64;
    return bEntier ? QStringLiteral("%1 : pas un nombre entier").arg(sTexte)
                   : QStringLiteral("%1 : pas un nombre").arg(sTexte);
}

EncodageValeur Refuse(const QString& sRaison)
{
    return {{}, sRaison};
}

std::vector<std::uint8_t> Octets(std::uint64_t v, std::size_t n, Boutisme ordre)
{
    std::vector<std::uint8_t> t(n);
    // Byte i of v counts from the lowest: 0x1234 on two bytes gives 34 12 in Petit order, 12 34 in
    // Gros.
    for (std::size_t i = 0; i < n; ++i)
        t[ordre == Boutisme::Petit ? i : n - 1 - i] = std::uint8_t(v >> (8 * i));
    return t;
}

} // namespace

bool EstModifiable(Interpretation lecture)
{
    return lecture <= Interpretation::Entier64NonSigne || lecture == Interpretation::Flottant32 || lecture == Interpretation::Flottant64;
}

EncodageValeur EncodeValeur(Interpretation lecture, const QString& sTexte, Boutisme ordre, std::size_t nReste)
{
    const std::size_t n = OctetsNecessaires(lecture);
    // Comes before the text is looked at: without room, the row is refused whatever was typed.
    if (nReste < n) {
        const QString sReste = nReste == 0   ? QStringLiteral("aucun")
                               : nReste == 1 ? QStringLiteral("1 seul")
                                             : QStringLiteral("%1 seulement").arg(nReste);
        return Refuse(QStringLiteral("%1 : %2 octets nécessaires, %3 avant la fin du fichier.")
                          .arg(NomInterpretation(lecture))
                          .arg(n)
                          .arg(sReste));
    }
    const QString sSaisie = sTexte.trimmed();
    if (sSaisie.isEmpty())
        return Refuse(QStringLiteral("Aucune valeur saisie."));
    const std::optional<std::string> s = Normalise(sSaisie);
    // A character that Normalise cannot map is refused as not a number, with no reader called.
    const Nombre nombre = s ? LitNombre(lecture, *s, n) : Nombre{0, Refus::PasUnNombre};
    if (nombre.refus)
        return Refuse(Raison(lecture, *nombre.refus, sSaisie));
    return {Octets(nombre.v, n, ordre), {}};
}
