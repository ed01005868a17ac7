#include "edit/FormatsPressePapiers.h"

#include "document/ValeursHexa.h"

namespace {

constexpr char tChiffres[] = "0123456789ABCDEF";

void EcritPaire(char* p, std::uint8_t b)
{
    p[0] = tChiffres[b >> 4];
    p[1] = tChiffres[b & 0xF];
}

// What another program's text would take as an order rather than a character: the C0
// codes but tab, line feed and carriage return, and DEL.
bool EstControle(std::uint8_t b)
{
    return (b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F;
}

bool EstSeparateur(QChar c)
{
    return c == u',' || c.isSpace();
}

// "0x", "0X" or "\x" (C has no "\X").
bool EstPrefixe(const QString& s, qsizetype i, qsizetype fin)
{
    if (i + 1 >= fin)
        return false;
    return (s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) || (s[i] == u'\\' && s[i + 1] == u'x');
}

// Reads the values of s from i to fin into tOctets; false at the first character that
// is neither a separator nor part of a value.
bool LitValeurs(const QString& s, qsizetype i, qsizetype fin, std::vector<std::uint8_t>& tOctets)
{
    while (i < fin) {
        if (EstSeparateur(s[i])) {
            ++i;
            continue;
        }
        if (EstPrefixe(s, i, fin)) {
            // One or two digits after the prefix, as C writes them.
            i += 2;
            int nChiffres = 0;
            int v = 0;
            while (nChiffres < 2 && i < fin && ValeurHexa(s[i]) >= 0) {
                v = v * 16 + ValeurHexa(s[i++]);
                ++nChiffres;
            }
            if (nChiffres == 0)
                return false;
            tOctets.push_back(static_cast<std::uint8_t>(v));
            continue;
        }
        // Bare digits come in pairs: "4F6B" is two bytes, "4F6" is not hexadecimal bytes.
        if (i + 1 >= fin || ValeurHexa(s[i]) < 0 || ValeurHexa(s[i + 1]) < 0)
            return false;
        tOctets.push_back(static_cast<std::uint8_t>(ValeurHexa(s[i]) * 16 + ValeurHexa(s[i + 1])));
        i += 2;
    }
    return true;
}

} // namespace

QByteArray EnPairesHexa(std::span<const std::uint8_t> tOctets)
{
    if (tOctets.empty())
        return {};
    QByteArray s(3 * static_cast<qsizetype>(tOctets.size()) - 1, Qt::Uninitialized);
    char* p = s.data();
    for (std::size_t i = 0; i + 1 < tOctets.size(); ++i) {
        EcritPaire(p, tOctets[i]);
        p[2] = ' ';
        p += 3;
    }
    EcritPaire(p, tOctets.back());
    return s;
}

QString EnTexte(std::span<const std::uint8_t> tOctets)
{
    QString s(static_cast<qsizetype>(tOctets.size()), Qt::Uninitialized);
    QChar* p = s.data();
    for (const std::uint8_t b : tOctets)
        *p++ = EstControle(b) ? QChar(u'.') : CarDuCode(b);
    return s;
}

QByteArray EnTableauC(std::span<const std::uint8_t> tOctets)
{
    if (tOctets.empty())
        return QByteArrayLiteral("{ }");
    // "{ " then "0xHH" per value, ", " between values on a line, ",\n  " between lines, " }".
    const qsizetype n = static_cast<qsizetype>(tOctets.size());
    QByteArray s;
    s.reserve(6 * n + 4);
    s += "{ ";
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0)
            s += i % 16 == 0 ? ",\n  " : ", ";
        char valeur[4] = {'0', 'x', '0', '0'};
        EcritPaire(valeur + 2, tOctets[static_cast<std::size_t>(i)]);
        s.append(valeur, 4);
    }
    s += " }";
    return s;
}

std::optional<std::vector<std::uint8_t>> LitHexa(const QString& s)
{
    qsizetype debut = 0;
    qsizetype fin = s.size();
    const QString sNu = s.trimmed();
    if (sNu.startsWith(u'{') && sNu.endsWith(u'}')) {
        debut = s.indexOf(u'{') + 1;
        fin = s.lastIndexOf(u'}');
    }
    std::vector<std::uint8_t> tOctets;
    if (!LitValeurs(s, debut, fin, tOctets) || tOctets.empty())
        return std::nullopt;
    return tOctets;
}
