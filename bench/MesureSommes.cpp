#include "bench/MesureSommes.h"

#include "checksum/CalculSommes.h"
#include "checksum/Somme.h"
#include "document/TableauOctets.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

namespace {

constexpr std::int32_t nGio = 1024 * 1024 * 1024;
constexpr int nRepetitions = 5;

using Octets = std::span<const std::uint8_t>;

// Bytes from xorshift64*, as the benchmark's files hold.
TableauOctets Tampon()
{
    TableauOctets t = TableauOctets::Alloue(nGio);
    std::uint64_t x = 0x9E3779B97F4A7C15ULL;
    for (std::int32_t i = 0; i < t.Taille(); i += 8) {
        x ^= x >> 12;
        x ^= x << 25;
        x ^= x >> 27;
        const std::uint64_t mot = x * 0x2545F4914F6CDD1DULL;
        std::memcpy(t.Donnees() + i, &mot, sizeof mot);
    }
    return t;
}

// The system's load over the last minute, as uptime says it.
QString ChargeMoyenne()
{
    QFile fichier(QStringLiteral("/proc/loadavg"));
    return fichier.open(QIODevice::ReadOnly) ? QString::fromLatin1(fichier.readAll()).section(u' ', 0, 0)
                                             : QStringLiteral("?");
}

QString Vitesse(double dMillisecondes)
{
    return QStringLiteral("%1 (%2 GB/s)").arg(Duree(dMillisecondes)).arg(nGio / dMillisecondes / 1e6, 0, 'f', 2);
}

double Seule(Algorithme algorithme, Octets octets, QString& sResultat)
{
    return Chronometre([&] {
        const std::atomic<bool> arret{false};
        std::atomic<std::int64_t> faits{0};
        sResultat = CalculeSomme(algorithme, octets, arret, faits).value_or(QString());
    });
}

double Ensemble(Octets octets)
{
    CalculSommes calcul;
    QEventLoop boucle;
    QObject::connect(&calcul, &CalculSommes::Termine, &boucle, &QEventLoop::quit);
    return Chronometre([&] {
        calcul.Lance(octets, 0);
        boucle.exec();
    });
}

// A command's run from its start to its end; the last word it printed.
double Commande(const QString& sProgramme, const QStringList& tArguments, QString& sSortie)
{
    QProcess processus;
    const double d = Chronometre([&] {
        processus.start(sProgramme, tArguments);
        processus.waitForFinished(-1);
    });
    sSortie = QString::fromLatin1(processus.readAllStandardOutput()).trimmed().section(u' ', -1);
    return d;
}

// The time Abandonne takes on a run of the eight well under way.
double Abandon(Octets octets)
{
    CalculSommes calcul;
    calcul.Lance(octets, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return Chronometre([&] { calcul.Abandonne(); });
}

struct Mesures
{
    std::vector<double> tSha256;
    std::vector<double> tOpenssl;
    std::vector<double> tEnsemble;
    std::vector<double> tCrc;
    std::vector<double> tZlib;
    std::vector<double> tAbandon;
    // Processor time of every thread of the process, in milliseconds: of the eight at
    // once, and of the eight alone added up, in each round.
    std::vector<double> tProcesseurEnsemble;
    std::vector<double> tProcesseurSeules;
    std::vector<std::vector<double>> tSeules = std::vector<std::vector<double>>(tAlgorithmes.size());
};

void Signale(const QString& sQui, const QString& sObtenue, const QString& sAttendue)
{
    if (sObtenue != sAttendue)
        ::Signale(QStringLiteral("%1 : %2 au lieu de %3").arg(sQui, sObtenue, sAttendue));
}

// One round of every measure, the references between the program's own.
void Tour(Octets octets, const QString& sFichier, Mesures& m)
{
    QString sSha256;
    QString s;
    m.tSha256.push_back(Seule(Algorithme::Sha256, octets, sSha256));
    m.tOpenssl.push_back(Commande(QStringLiteral("openssl"), {QStringLiteral("dgst"), QStringLiteral("-sha256"), sFichier}, s));
    Signale(QStringLiteral("openssl"), s, sSha256);
    QString sCrc;
    m.tCrc.push_back(Seule(Algorithme::Crc32, octets, sCrc));
    unsigned long nZlib = 0;
    m.tZlib.push_back(Chronometre([&] { nZlib = crc32_z(crc32(0, nullptr, 0), octets.data(), octets.size()); }));
    Signale(QStringLiteral("zlib"), QStringLiteral("%1").arg(nZlib, 8, 16, QLatin1Char('0')), sCrc);
    const std::clock_t nAvantSeules = std::clock();
    for (std::size_t k = 0; k < tAlgorithmes.size(); ++k)
        m.tSeules[k].push_back(Seule(tAlgorithmes[k], octets, s));
    const std::clock_t nAvantEnsemble = std::clock();
    m.tEnsemble.push_back(Ensemble(octets));
    const auto ms = [](std::clock_t n) { return 1000.0 * double(n) / CLOCKS_PER_SEC; };
    m.tProcesseurSeules.push_back(ms(nAvantEnsemble - nAvantSeules));
    m.tProcesseurEnsemble.push_back(ms(std::clock() - nAvantEnsemble));
    m.tAbandon.push_back(Abandon(octets));
}

void AjouteLignes(const Mesures& m, double dSha256sum, std::vector<Ligne>& tLignes)
{
    const double dSha256 = Mediane(m.tSha256);
    const double dOpenssl = Mediane(m.tOpenssl);
    tLignes.push_back({QStringLiteral("SHA-256 of 1 GiB in memory"), Vitesse(dSha256),
                       QStringLiteral("`openssl dgst -sha256` of the same bytes, a file in the page cache: ") + Vitesse(dOpenssl),
                       Ratio(dSha256, dOpenssl), QStringLiteral("≤ 1.1×"), Ratio(dSha256, dOpenssl) <= 1.1});
    std::vector<double> tMedianes;
    for (const std::vector<double>& t : m.tSeules)
        tMedianes.push_back(Mediane(t));
    const auto pLente = std::max_element(tMedianes.begin(), tMedianes.end());
    const QString sLente = NomAlgorithme(tAlgorithmes[std::size_t(pLente - tMedianes.begin())]);
    const double dEnsemble = Mediane(m.tEnsemble);
    tLignes.push_back({QStringLiteral("the eight checksums of 1 GiB at once, each on its thread"), Vitesse(dEnsemble),
                       QStringLiteral("the slowest alone, %1: ").arg(sLente) + Vitesse(*pLente), Ratio(dEnsemble, *pLente),
                       QStringLiteral("≤ 1.1×"), Ratio(dEnsemble, *pLente) <= 1.1});
    // Where the row above misses, this one tells whether the threads did more work side
    // by side or waited for free cores.
    const double dProcesseur = Mediane(m.tProcesseurEnsemble);
    const double dProcesseurSeules = Mediane(m.tProcesseurSeules);
    tLignes.push_back({QStringLiteral("for the record, processor time of the eight at once (load average %1)").arg(ChargeMoyenne()),
                       Duree(dProcesseur), QStringLiteral("the eight alone, added up: ") + Duree(dProcesseurSeules),
                       Ratio(dProcesseur, dProcesseurSeules), QStringLiteral("—"), true});
    const double dCrc = Mediane(m.tCrc);
    const double dZlib = Mediane(m.tZlib);
    tLignes.push_back({QStringLiteral("CRC-32 of 1 GiB"), Vitesse(dCrc),
                       QStringLiteral("zlib's crc32(), same buffer: ") + Vitesse(dZlib), Ratio(dCrc, dZlib),
                       QStringLiteral("≤ 1×"), Ratio(dCrc, dZlib) <= 1});
    for (std::size_t k = 0; k < tAlgorithmes.size(); ++k)
        tLignes.push_back({QStringLiteral("for the record, %1 of 1 GiB alone").arg(NomAlgorithme(tAlgorithmes[k])),
                           Vitesse(tMedianes[k]), QStringLiteral("—"), -1, QStringLiteral("—"), true});
    tLignes.push_back({QStringLiteral("for comparison, coreutils `sha256sum` of the same file"), Vitesse(dSha256sum),
                       QStringLiteral("—"), -1, QStringLiteral("—"), true});
    const double dAbandon = Mediane(m.tAbandon);
    tLignes.push_back({QStringLiteral("a run of the eight on 1 GiB dropped midway, until its threads have ended"),
                       DureeEtEtendue(m.tAbandon), QStringLiteral("—"), -1, QStringLiteral("≤ 100 ms"), dAbandon <= 100});
}

} // namespace

void MesureSommes(const QString& sDossier, std::vector<Ligne>& tLignes)
{
    const TableauOctets tampon = Tampon();
    const Octets octets(tampon.Donnees(), std::size_t(tampon.Taille()));
    const QString sFichier = sDossier + QStringLiteral("/sommes.bin");
    QFile fichier(sFichier);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(reinterpret_cast<const char*>(octets.data()), nGio) != nGio) {
        ::Signale(QStringLiteral("le fichier des sommes n'a pas pu être écrit"));
        return;
    }
    fichier.close();
    QString s;
    // Untimed, so that openssl's first run finds every page of the file in the cache.
    Commande(QStringLiteral("openssl"), {QStringLiteral("dgst"), QStringLiteral("-sha256"), sFichier}, s);
    Mesures m;
    for (int i = 0; i < nRepetitions; ++i)
        Tour(octets, sFichier, m);
    const double dSha256sum = Commande(QStringLiteral("sha256sum"), {sFichier}, s);
    QFile::remove(sFichier);
    AjouteLignes(m, dSha256sum, tLignes);
}
