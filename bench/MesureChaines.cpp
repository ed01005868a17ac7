#include "bench/MesureChaines.h"

#include "bench/Systeme.h"
#include "overview/CarteBlocs.h"
#include "strings/BalayageChaines.h"
#include "strings/FenetreChaines.h"
#include "tests/support/HoteDeTest.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <cstring>
#include <random>

namespace {

constexpr std::size_t nTaille = std::size_t(1) << 30;
constexpr int nRepetitions = 3;
constexpr int nRepetitionsCarte = 9;
// The picture as a window of a few hundred pixels shows it.
constexpr int nLargeur = 400;
constexpr int nLignesMax = 300;

using Tampon = std::vector<std::uint8_t>;

// Random bytes from the standard 64-bit Mersenne twister, 0xFF left out for memchr.
void RemplitHasard(Tampon& t)
{
    std::mt19937_64 g(2027);
    for (std::size_t i = 0; i < t.size(); i += 8) {
        std::uint64_t x = g();
        for (std::size_t j = 0; j < 8 && i + j < t.size(); ++j, x >>= 8)
            t[i + j] = std::uint8_t(x) == 0xFF ? 0xFE : std::uint8_t(x);
    }
}

// Words of 1 to 40 letters and signs, each ended by a byte that no run holds (zero,
// line feed, é in Windows-1252, a control code): what a program's data or a text file
// in a code page has.
void RemplitTexte(Tampon& t)
{
    static const std::uint8_t tFins[] = {0, '\n', 0xE9, 1};
    std::mt19937_64 g(31);
    for (std::size_t i = 0; i < t.size();) {
        const std::uint64_t x = g();
        const std::size_t nMot = 1 + x % 40;
        for (std::size_t j = 0; j < nMot && i < t.size(); ++j, ++i)
            t[i] = std::uint8_t(32 + (x >> (j % 8 + 8)) % 95);
        if (i < t.size())
            t[i++] = tFins[(x >> 60) % 4];
    }
}

template <typename Action>
double MedianeDe(int n, Action action)
{
    std::vector<double> tDurees;
    for (int i = 0; i < n; ++i)
        tDurees.push_back(Chronometre(action));
    return Mediane(tDurees);
}

double Strings(const QString& sChemin, bool bUtf16)
{
    QStringList tArguments{QStringLiteral("-a"), QStringLiteral("-n"), QStringLiteral("4"), QStringLiteral("-t"),
                           QStringLiteral("d")};
    if (bUtf16)
        tArguments << QStringLiteral("-e") << QStringLiteral("l");
    return MedianeDe(nRepetitions, [&] {
        QProcess strings;
        strings.setStandardOutputFile(QProcess::nullDevice());
        strings.start(QStringLiteral("strings"), tArguments << sChemin);
        if (!strings.waitForFinished(600000) || strings.exitCode() != 0)
            Signale(QStringLiteral("strings a échoué"));
    });
}

void MesureListe(const Tampon& t, const QString& sQuoi, const QString& sChemin, std::vector<Ligne>& tLignes)
{
    for (const bool bUtf16 : {false, true}) {
        std::size_t nChaines = 0, nIndex = 0;
        const double d = MedianeDe(nRepetitions, [&] {
            const std::optional<std::vector<Chaine>> tChaines = ListeChaines(t, {4, bUtf16});
            nChaines = tChaines->size();
            nIndex = tChaines->capacity() * sizeof(Chaine);
        });
        const double dStrings = Strings(sChemin, bUtf16);
        const double r = Ratio(dStrings, d);
        tLignes.push_back(
            {QStringLiteral("list the text runs of 1 GiB of %1%2: %L3 runs, %4 index bytes a run")
                 .arg(sQuoi, bUtf16 ? QStringLiteral(", UTF-16LE too") : QString())
                 .arg(qulonglong(nChaines))
                 .arg(double(nIndex) / double(std::max<std::size_t>(1, nChaines)), 0, 'f', 1),
             Duree(d),
             QStringLiteral("`strings -a -n 4 -t d%1` > /dev/null: ").arg(bUtf16 ? " -e l" : "") + Duree(dStrings), r,
             QStringLiteral("≥ 4× faster"), r >= 4});
    }
}

// The window « Chaînes » from its opening to its count shown, against the scan alone, in
// turn: what the window adds (the table's rows, the list handed over) to the scan.
void MesureFenetre(const Tampon& t, const QString& sQuoi, std::vector<Ligne>& tLignes)
{
    HoteDeTest hote;
    hote.vue = t;
    FenetreChaines fenetre(hote, nullptr);
    std::vector<double> tScan, tFenetre;
    std::size_t nChaines = 0;
    qint64 nPic = -1;
    for (int i = 0; i < nRepetitions; ++i) {
        tScan.push_back(Chronometre([&] { nChaines = ListeChaines(t, {})->size(); }));
        // The memory the window takes at its peak, the scan's included, from the last run.
        const qint64 nAvant = RemetPicAZero() ? Pic() : -1;
        tFenetre.push_back(Chronometre([&] {
            fenetre.show();
            if (!QTest::qWaitFor([&] { return !fenetre.Travaille(); }, 600000))
                Signale(QStringLiteral("« Chaînes » ne finit pas"));
        }));
        if (nAvant >= 0)
            nPic = Pic() - nAvant;
        fenetre.hide();
    }
    const double d = Mediane(tFenetre);
    const double dScan = Mediane(tScan);
    const double r = Ratio(d, dScan);
    tLignes.push_back({QStringLiteral("« Chaînes » window opened on 1 GiB of %1 until its count shows (%L2 rows, "
                                      "peak %3 bytes a row)")
                           .arg(sQuoi)
                           .arg(qulonglong(nChaines))
                           .arg(double(nPic) / double(std::max<std::size_t>(1, nChaines)), 0, 'f', 1),
                       Duree(d), QStringLiteral("the scan alone, same bytes: ") + Duree(dScan), r,
                       QStringLiteral("≤ 1.25×"), r <= 1.25});
}

// The two in turn, so that a machine busy with other work weighs on both alike.
void MesureCarte(const Tampon& t, const QString& sQuoi, std::vector<Ligne>& tLignes)
{
    CarteBlocs carte(ChoisitGeometrie(std::int64_t(t.size()), nLargeur, nLignesMax));
    std::vector<double> tMemchr, tCarte;
    for (int i = 0; i < nRepetitionsCarte; ++i) {
        tMemchr.push_back(Chronometre([&] {
            if (std::memchr(t.data(), 0xFF, t.size()))
                Signale(QStringLiteral("octet témoin présent"));
        }));
        tCarte.push_back(Chronometre([&] { carte.Calcule(t); }));
    }
    const double d = Mediane(tCarte);
    const double dMemchr = Mediane(tMemchr);
    const double r = Ratio(d, dMemchr);
    tLignes.push_back({QStringLiteral("describe the %1 blocks of %2 B of 1 GiB of %3 (kind, entropy), all cores")
                           .arg(carte.Geometrie().nBlocs)
                           .arg(carte.Geometrie().nOctetsParBloc)
                           .arg(sQuoi),
                       Duree(d), QStringLiteral("memchr for an absent byte, same buffer: ") + Duree(dMemchr), r,
                       QStringLiteral("≤ 2×"), r <= 2});
}

bool Ecrit(const Tampon& t, const QString& sChemin)
{
    QFile fichier(sChemin);
    return fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && fichier.write(reinterpret_cast<const char*>(t.data()), qint64(t.size())) == qint64(t.size());
}

} // namespace

void MesureChaines(const QString& sDossier, std::vector<Ligne>& tLignes)
{
    Tampon t(nTaille);
    const QString sChemin = sDossier + QStringLiteral("/chaines.bin");
    RemplitHasard(t);
    MesureCarte(t, QStringLiteral("random bytes"), tLignes);
    if (!Ecrit(t, sChemin))
        Signale(QStringLiteral("écriture manquée : %1").arg(sChemin));
    MesureListe(t, QStringLiteral("random bytes"), sChemin, tLignes);
    MesureFenetre(t, QStringLiteral("random bytes"), tLignes);
    RemplitTexte(t);
    MesureCarte(t, QStringLiteral("words"), tLignes);
    if (!Ecrit(t, sChemin))
        Signale(QStringLiteral("écriture manquée : %1").arg(sChemin));
    MesureListe(t, QStringLiteral("words"), sChemin, tLignes);
    MesureFenetre(t, QStringLiteral("words"), tLignes);
    std::memset(t.data(), 0, t.size());
    MesureCarte(t, QStringLiteral("zeros"), tLignes);
    QFile::remove(sChemin);
}
