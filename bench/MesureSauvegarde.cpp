#include "bench/MesureSauvegarde.h"

#include "app/Form1.h"
#include "bench/References.h"
#include "bench/Tableau.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <limits>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr qint64 nMio = 1024 * 1024;
constexpr qint64 nGio = 1024 * nMio;
constexpr int nRepetitions = 5;
// The disk's speed varies from one second to the next more than a save's own cost:
// the rename row, held to 10 %, takes more runs.
constexpr int nRepetitionsRenommage = 9;

// Random bytes, so that no layer can take a shortcut on zeros or repeats.
bool CreeAleatoire(const QString& sChemin, qint64 nTaille)
{
    QFile fichier(sChemin);
    std::vector<quint32> tBloc(4 * nMio / sizeof(quint32));
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (qint64 nEcrits = 0; nEcrits < nTaille; nEcrits += 4 * nMio) {
        QRandomGenerator::global()->fillRange(tBloc.data(), tBloc.size());
        if (fichier.write(reinterpret_cast<const char*>(tBloc.data()), 4 * nMio) != 4 * nMio)
            return false;
    }
    return fichier.flush() && ::fsync(fichier.handle()) == 0;
}

// An access list and an attribute, for the save to copy.
bool DonneMetadonnees(const QString& sChemin)
{
    const QByteArray s = QFile::encodeName(sChemin);
    return ::setxattr(s.constData(), "user.byteloupe", "mesure", 6, 0) == 0
        && QProcess::execute(QStringLiteral("setfacl"), {QStringLiteral("-m"), QStringLiteral("u:12345:r--"), sChemin}) == 0;
}

qint64 Alloue(const QString& sChemin)
{
    struct stat etat = {};
    ::stat(QFile::encodeName(sChemin).constData(), &etat);
    return qint64(etat.st_blocks) * 512;
}

// One byte changed, as the edit command leaves it.
void InverseOctet(Form1& form, std::int32_t o)
{
    ModifieOctet(form, o, static_cast<std::uint8_t>(form.doc.tOctets[o] ^ 0xFF));
}

// The save command's time, from a disk with nothing left to write back.
double Enregistre(Form1& form)
{
    ::sync();
    const double d = Chronometre([&] { form.mnuEnregistrer->trigger(); });
    if (form.doc.bModifie())
        Signale(QStringLiteral("enregistrement manqué : %1").arg(form.doc.sFichierEnreg));
    return d;
}

std::unique_ptr<FenetreDeTest> Ouvre(const QString& sChemin)
{
    auto fenetre = std::make_unique<FenetreDeTest>();
    if (!fenetre->Prete())
        Signale(QStringLiteral("la fenêtre ne s'est pas montrée"));
    OuvreParLeMenu(fenetre->form, fenetre->plateforme, sChemin);
    return fenetre;
}

void MesureRenommage(const QString& sDossier, FenetreDeTest& fenetre, std::vector<Ligne>& tLignes)
{
    Form1& form = fenetre.form;
    const QString sCible = sDossier + QStringLiteral("/cible-metadonnees.bin");
    EcritureNue(sCible, form.doc.tOctets.Donnees(), form.doc.tOctets.Taille(), true);
    if (!DonneMetadonnees(sCible))
        Signale(QStringLiteral("liste d'accès ou attribut refusé"));
    form.doc.sFichierEnreg = sCible;
    std::vector<double> tForm1, tNu;
    // One untimed round of each first: the first save of a process pays for pages
    // that it is the first to touch.
    for (int i = -1; i < nRepetitionsRenommage; ++i) {
        InverseOctet(form, form.doc.tOctets.Taille() - 1);
        const double d = Enregistre(form);
        ::sync();
        const double dNu = EcritureNue(sDossier + QStringLiteral("/nu.bin"), form.doc.tOctets.Donnees(), form.doc.tOctets.Taille(), true);
        if (i >= 0) {
            tForm1.push_back(d);
            tNu.push_back(dNu);
        }
    }
    const double d = Mediane(tForm1);
    const double dNu = Mediane(tNu);
    tLignes.push_back({QStringLiteral("save 1 GiB by rename, owner, bits, access list and attribute copied"), Duree(d),
                       QStringLiteral("bare write(), fsync(), rename(), fsync() of the folder: ") + Duree(dNu), d / dNu,
                       QStringLiteral("≤ 1.1×"), d <= 1.1 * dNu});
    QFile::remove(sDossier + QStringLiteral("/nu.bin"));
    QFile::remove(sCible);
}

// The opened file has a second name, so it is written in place. Each run opens it
// anew, so that its identity is sure (its times older than the clock's step); a save
// just after a save has an unsure identity, settled by comparing the content first.
void MesureSurPlace(const QString& sOuvert, std::vector<Ligne>& tLignes)
{
    const QString sAutreNom = sOuvert + QStringLiteral(".autre-nom");
    ::link(QFile::encodeName(sOuvert).constData(), QFile::encodeName(sAutreNom).constData());
    std::vector<double> tSure, tApres;
    for (int i = 0; i < nRepetitions; ++i) {
        std::unique_ptr<FenetreDeTest> fenetre = Ouvre(sOuvert);
        Form1& form = fenetre->form;
        form.doc.sFichierEnreg = sOuvert;
        InverseOctet(form, static_cast<std::int32_t>(nGio / 2 + i));
        tSure.push_back(Enregistre(form));
        InverseOctet(form, static_cast<std::int32_t>(nGio / 4 + i));
        tApres.push_back(Enregistre(form));
    }
    const double d = Mediane(tSure);
    tLignes.push_back({QStringLiteral("save a 1 GiB opened file with one byte changed, in place (second name)"),
                       Duree(d), QStringLiteral("—"), -1, QStringLiteral("≤ 10 ms"), d <= 10});
    const double dApres = Mediane(tApres);
    tLignes.push_back({QStringLiteral("the same, just after a save (unsure identity: the content compared first)"),
                       Duree(dApres), QStringLiteral("—"), -1, QStringLiteral("(measured)"), true});
    QFile::remove(sAutreNom);
}

void MesureCreux(const QString& sDossier, std::vector<Ligne>& tLignes)
{
    constexpr qint64 nTaille = std::numeric_limits<std::int32_t>::max();
    constexpr qint64 nDonnees = 4096;
    const QString sCreux = sDossier + QStringLiteral("/creux.bin");
    const QString sCopie = sDossier + QStringLiteral("/creux-copie.bin");
    {
        QFile fichier(sCreux);
        if (!fichier.open(QIODevice::WriteOnly) || !fichier.resize(nTaille) || !fichier.seek(nTaille / 2)
            || fichier.write(QByteArray(nDonnees, 'd')) != nDonnees)
            Signale(QStringLiteral("fichier creux non écrit"));
    }
    std::unique_ptr<FenetreDeTest> fenetre = Ouvre(sCreux);
    Form1& form = fenetre->form;
    std::vector<double> tDurees;
    qint64 nAlloue = 0;
    for (int i = 0; i < nRepetitions; ++i) {
        QFile::remove(sCopie);
        InverseOctet(form, static_cast<std::int32_t>(nTaille / 2));
        form.doc.sFichierEnreg = sCopie;
        form.doc.fichierConnu.reset();
        tDurees.push_back(Enregistre(form));
        nAlloue = std::max(nAlloue, Alloue(sCopie));
    }
    const double d = Mediane(tDurees);
    const qint64 nEnPlus = nAlloue - nDonnees;
    tLignes.push_back({QStringLiteral("save a 2 GiB document holding 4 KiB of data"), Duree(d), QStringLiteral("—"), -1,
                       QStringLiteral("≤ 0.5 s"), d <= 500});
    tLignes.push_back({QStringLiteral("disk taken by that saved file beyond its data"),
                       QString::number(nEnPlus / 1024) + QStringLiteral(" KiB"), QStringLiteral("—"), -1,
                       QStringLiteral("≤ 1 MiB"), nEnPlus <= nMio});
    QFile::remove(sCopie);
    QFile::remove(sCreux);
}

} // namespace

void MesureSauvegardes(const QString& sDossier, std::vector<Ligne>& tLignes)
{
    const QString sGrand = sDossier + QStringLiteral("/sauvegarde-1gio.bin");
    if (!CreeAleatoire(sGrand, nGio)) {
        Signale(QStringLiteral("le fichier de 1 GiB n'a pas pu être écrit"));
        return;
    }
    {
        std::unique_ptr<FenetreDeTest> fenetre = Ouvre(sGrand);
        MesureRenommage(sDossier, *fenetre, tLignes);
    }
    MesureSurPlace(sGrand, tLignes);
    QFile::remove(sGrand);
    MesureCreux(sDossier, tLignes);
}
