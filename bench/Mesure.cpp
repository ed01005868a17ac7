// Byteloupe's benchmark. It drives the real main window on the offscreen platform, the
// dialogs answered by the tests' scripted desktop, on files of 1 MiB, 64 MiB and 1 GiB
// that it writes next to itself (on the build's disk), and prints one table of medians,
// each held against the same work done the plainest way in the same run.

#include "app/Demarrage.h"
#include "app/Form1.h"
#include "document/ValeursHexa.h"
#include "bench/MesureChaines.h"
#include "bench/MesureEdition.h"
#include "bench/MesureOuverture.h"
#include "bench/MesureRecherche.h"
#include "bench/MesureSauvegarde.h"
#include "bench/References.h"
#include "bench/Systeme.h"
#include "bench/Tableau.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 nMio = 1024 * 1024;
constexpr qint64 nGio = 1024 * nMio;
constexpr int nRepetitionsFichier = 5;
constexpr int nRepetitionsAction = 101;
constexpr int nRepetitionsDemarrage = 11;

// The offscreen platform says so whenever the drop-down grabs the keyboard or raises
// itself: nothing that the table's reader needs.
void FiltreMessages(QtMsgType type, const QMessageLogContext& contexte, const QString& s)
{
    if (!s.startsWith(QLatin1String("This plugin does not support")))
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, contexte, s)));
}

// Bytes from xorshift64*, so that no layer can take a shortcut on zeros or repeats.
bool CreeFichier(const QString& sChemin, qint64 nTaille)
{
    QFile fichier(sChemin);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    std::vector<quint64> tBloc(4 * nMio / sizeof(quint64));
    quint64 x = 0x9E3779B97F4A7C15ULL;
    for (qint64 nEcrits = 0; nEcrits < nTaille;) {
        for (quint64& mot : tBloc) {
            x ^= x >> 12;
            x ^= x << 25;
            x ^= x >> 27;
            mot = x * 0x2545F4914F6CDD1DULL;
        }
        const qint64 n = std::min<qint64>(nTaille - nEcrits, 4 * nMio);
        if (fichier.write(reinterpret_cast<const char*>(tBloc.data()), n) != n)
            return false;
        nEcrits += n;
    }
    return fichier.flush() && ::fsync(fichier.handle()) == 0;
}

// The argument that makes the program a process showing one window, for the start-up
// measured from a new process.
constexpr QLatin1String sFenetreSeule("--fenetre-seule");

// The main window as main() shows it, painted.
std::unique_ptr<Form1> FenetreForm1(PlateformeScriptee& plateforme)
{
    auto form = std::make_unique<Form1>(plateforme.Interfaces());
    form->show();
    AttendPeinture(*form);
    return form;
}

// Times a and b in turn, n times each, so that neither always runs on the other's
// leftovers; their medians.
template <typename A, typename B>
std::pair<double, double> Alterne(int n, A a, B b)
{
    std::vector<double> tA, tB;
    for (int i = 0; i < n; ++i) {
        if (i % 2 == 0)
            tB.push_back(b());
        tA.push_back(a());
        if (i % 2 != 0)
            tB.push_back(b());
    }
    return {Mediane(tA), Mediane(tB)};
}

// From starting the program anew until it says that its window has painted.
double DemarrageProcessus(const QStringList& tArguments)
{
    QProcess processus;
    const double d = Chronometre([&] {
        processus.start(QCoreApplication::applicationFilePath(), tArguments);
        processus.waitForReadyRead(30000);
    });
    processus.waitForFinished(30000);
    return d;
}

// The process of DemarrageProcessus: Byteloupe's window, set up as main() does, or the
// bare one of the given size.
int MontreFenetreSeule(QApplication& application, const QStringList& tArguments)
{
    PlateformeScriptee plateforme;
    std::unique_ptr<QWidget> fenetre;
    if (tArguments.value(2) == QLatin1String("form1")) {
        PrepareApplication(application);
        fenetre = FenetreForm1(plateforme);
    } else {
        fenetre = FenetreNue(QSize(tArguments.value(3).toInt(), tArguments.value(4).toInt()));
    }
    std::fputs("montrée\n", stdout);
    std::fflush(stdout);
    return 0;
}

// One of the actions on a page, with what puts the window in the state it starts from.
struct Action
{
    QString sNom;
    std::function<void()> prepare;
    std::function<void()> agit;
};

// A byte of the last page changed as the edit command leaves it, before it renders.
void ModifieDernierOctet(Form1& form)
{
    const std::int32_t o = form.doc.Taille() - 1;
    ModifieOctet(form, o, static_cast<std::uint8_t>(form.doc.tOctets[o] ^ 0xFF));
}

std::vector<Action> ActionsDePage(FenetreDeTest& fenetre)
{
    Form1& form = fenetre.form;
    const int nPages = form.cbo->count();
    const std::int32_t nOffset = form.doc.tOctets.Taille() - 3;
    const auto page = [&form](int k) { return [&form, k] { form.cbo->setListIndex(k); }; };
    return {
        {QStringLiteral("select the first page"), page(1), page(0)},
        {QStringLiteral("select the middle page"), page(0), page(nPages / 2)},
        {QStringLiteral("select the last page"), page(0), page(nPages - 1)},
        {QStringLiteral("go to an offset on the last page"),
         [&fenetre, nOffset] {
             fenetre.form.cbo->setListIndex(0);
             fenetre.plateforme.saisie.tReponses.push_back(HexaFixe(nOffset, 8));
         },
         [&form] { form.mnuGoto->trigger(); }},
        {QStringLiteral("re-render after an edit"),
         [&form, nPages] {
             form.cbo->setListIndex(nPages - 1);
             ModifieDernierOctet(form);
         },
         [&form] { form.AffichePage(); }},
    };
}

// The median of an action's time, painting left to the event loop (untimed, between
// runs) or done inside the time by a repaint() of the window.
double MedianeAction(Form1& form, const Action& action, bool bPeinte)
{
    std::vector<double> tDurees;
    for (int i = 0; i < nRepetitionsAction; ++i) {
        action.prepare();
        QCoreApplication::processEvents();
        tDurees.push_back(Chronometre([&] {
            action.agit();
            if (bPeinte)
                form.repaint();
        }));
        QCoreApplication::processEvents();
    }
    return Mediane(tDurees);
}

struct MedianesActions
{
    std::vector<double> tSeules;
    std::vector<double> tPeintes;
};

class Banc
{
public:
    explicit Banc(const QString& sDossier) : sDossier(sDossier) {}

    bool CreeFichiers();
    void MesureDemarrage();
    void AjouteDemarrage(const QString& sQuoi, std::pair<double, double> medianes);
    void MesureOuverture();
    void MesureActions();
    void MesureEnregistrement();
    void MesureEdition();
    void Termine();

    bool bFroid = false;
    std::vector<Ligne> tLignes;

private:
    QString Chemin(qint64 nTaille) const { return sDossier + QStringLiteral("/%1.bin").arg(nTaille); }
    // What the saves write over.
    QString Cible() const { return sDossier + QStringLiteral("/cible.bin"); }
    std::unique_ptr<FenetreDeTest> Ouvre(qint64 nTaille);
    MedianesActions ActionsSur(FenetreDeTest& fenetre);
    double MedianeTableNue(const Form1& form);

    QString sDossier;
    std::unique_ptr<FenetreDeTest> grand; // the 1 GiB file, open
};

bool Banc::CreeFichiers()
{
    for (const qint64 nTaille : {nMio, 16 * nMio, 64 * nMio, nGio}) {
        if (!CreeFichier(Chemin(nTaille), nTaille))
            return false;
    }
    return true;
}

std::unique_ptr<FenetreDeTest> Banc::Ouvre(qint64 nTaille)
{
    auto fenetre = std::make_unique<FenetreDeTest>();
    if (!fenetre->Prete())
        Signale(QStringLiteral("la fenêtre ne s'est pas montrée"));
    OuvreParLeMenu(fenetre->form, fenetre->plateforme, Chemin(nTaille));
    fenetre->form.repaint();
    if (fenetre->form.doc.tOctets.Taille() != nTaille)
        Signale(QStringLiteral("ouverture manquée : %1").arg(Chemin(nTaille)));
    return fenetre;
}

void Banc::MesureDemarrage()
{
    PlateformeScriptee plateforme;
    const QSize taille = Form1(plateforme.Interfaces()).size();
    const auto form1 = [&plateforme] {
        std::unique_ptr<Form1> form;
        return Chronometre([&] { form = FenetreForm1(plateforme); });
    };
    const auto nue = [taille] {
        std::unique_ptr<QMainWindow> fenetre;
        return Chronometre([&] { fenetre = FenetreNue(taille); });
    };
    // Once each untimed: the first window of a process loads the fonts and the style.
    form1();
    nue();
    AjouteDemarrage(QStringLiteral("start-up until the main window is first shown, in-process"),
                    Alterne(nRepetitionsDemarrage, form1, nue));
    const QStringList tForm1{sFenetreSeule, QStringLiteral("form1")};
    const QStringList tNue{sFenetreSeule, QStringLiteral("nue"), QString::number(taille.width()),
                           QString::number(taille.height())};
    AjouteDemarrage(QStringLiteral("start-up of a new process until the main window is first shown"),
                    Alterne(nRepetitionsDemarrage, [&tForm1] { return DemarrageProcessus(tForm1); },
                            [&tNue] { return DemarrageProcessus(tNue); }));
}

void Banc::AjouteDemarrage(const QString& sQuoi, std::pair<double, double> medianes)
{
    const auto [d, dNue] = medianes;
    tLignes.push_back({sQuoi, Duree(d), QStringLiteral("bare QMainWindow, menu bar, QTableWidget: ") + Duree(dNue),
                       Ratio(d, dNue), QStringLiteral("≤ 1.5×"), Ratio(d, dNue) <= 1.5});
}

void Banc::MesureOuverture()
{
    ::MesureOuverture(sDossier, Chemin(nGio), nGio, bFroid, tLignes);
}

MedianesActions Banc::ActionsSur(FenetreDeTest& fenetre)
{
    MedianesActions m;
    for (const Action& action : ActionsDePage(fenetre)) {
        m.tSeules.push_back(MedianeAction(fenetre.form, action, false));
        m.tPeintes.push_back(MedianeAction(fenetre.form, action, true));
    }
    return m;
}

double Banc::MedianeTableNue(const Form1& form)
{
    TableNue table(*form.grd);
    table.show();
    AttendPeinture(table);
    std::vector<double> tDurees;
    for (int i = 0; i < nRepetitionsAction; ++i) {
        const std::int32_t nDebut = 256 * (i % 2);
        tDurees.push_back(Chronometre([&] {
            table.Remplit(form.doc.tOctets.Donnees() + nDebut, nDebut);
            table.repaint();
        }));
        QCoreApplication::processEvents();
    }
    return Mediane(tDurees);
}

void Banc::MesureActions()
{
    const MedianesActions petit = ActionsSur(*Ouvre(nMio));
    const MedianesActions moyen = ActionsSur(*Ouvre(64 * nMio));
    if (!grand)
        grand = Ouvre(nGio);
    const MedianesActions gros = ActionsSur(*grand);
    const double dNue = MedianeTableNue(grand->form);
    const std::vector<Action> tActions = ActionsDePage(*grand);
    for (std::size_t i = 0; i < tActions.size(); ++i) {
        for (const auto& [sTaille, pMesures] : {std::pair{QStringLiteral("64 MiB"), &moyen}, {QStringLiteral("1 GiB"), &gros}}) {
            const double d = pMesures->tSeules[i];
            const double r = Ratio(d, petit.tSeules[i]);
            tLignes.push_back({QStringLiteral("%1, %2: program's work, no painting").arg(tActions[i].sNom, sTaille),
                               Duree(d), QStringLiteral("the same on 1 MiB: ") + Duree(petit.tSeules[i]), r,
                               QStringLiteral("≤ 0.5 ms and ≤ 1.5×"), d <= 0.5 && r <= 1.5});
        }
        const double d = gros.tPeintes[i];
        tLignes.push_back({QStringLiteral("%1, 1 GiB: with repaint() of the window").arg(tActions[i].sNom), Duree(d),
                           QStringLiteral("bare QTableWidget filled and repainted: ") + Duree(dNue), Ratio(d, dNue),
                           QStringLiteral("≤ 1.2×"), Ratio(d, dNue) <= 1.2});
    }
}

void Banc::MesureEnregistrement()
{
    if (!grand)
        grand = Ouvre(nGio);
    Form1& form = grand->form;
    const QString sCible = Cible();
    EcritureNue(sCible, form.doc.tOctets.Donnees(), form.doc.tOctets.Taille());
    // Each run starts with nothing left to write back from the one before.
    const auto form1 = [&] {
        ModifieDernierOctet(form);
        form.doc.sFichierEnreg = sCible;
        // The bare write replaced the file since: no question about it.
        form.doc.fichierConnu.reset();
        ::sync();
        const double d = Chronometre([&] { form.mnuEnregistrer->trigger(); });
        if (form.doc.bModifie())
            Signale(QStringLiteral("enregistrement manqué"));
        return d;
    };
    const auto nue = [&] {
        ::sync();
        return EcritureNue(sCible, form.doc.tOctets.Donnees(), form.doc.tOctets.Taille());
    };
    const auto [d, dNue] = Alterne(nRepetitionsFichier, form1, nue);
    tLignes.push_back({QStringLiteral("save the 1 GiB document (atomic, synced)"), Duree(d),
                       QStringLiteral("bare write(), fsync(), rename() in the same folder: ") + Duree(dNue),
                       Ratio(d, dNue), QStringLiteral("≤ 1.25×"), Ratio(d, dNue) <= 1.25});
}

void Banc::MesureEdition()
{
    if (!grand)
        grand = Ouvre(nGio);
    const std::unique_ptr<FenetreDeTest> petit = Ouvre(nMio);
    const std::unique_ptr<FenetreDeTest> seize = Ouvre(16 * nMio);
    ::MesureEdition(petit->form, grand->form, seize->form, tLignes);
}

void Banc::Termine()
{
    grand.reset();
    QFile::remove(Chemin(nGio));
    QFile::remove(Cible());
}

void ImprimeEntete(const Banc& banc, const QString& sDossier)
{
    QTextStream sortie(stdout);
    sortie << "Byteloupe benchmark, " << QDateTime::currentDateTime().toString(Qt::ISODate) << ", "
           << QThread::idealThreadCount() << " cores, Qt " << qVersion() << ", QT_QPA_PLATFORM=offscreen\n"
           << "Files in " << sDossier << "; opening measured "
           << (banc.bFroid ? "with a cold page cache (dropped before each run, both sides) and a warm one"
                           : "with a warm page cache only (dropping it needs root)")
           << ".\nOpening: medians of 9 interleaved rounds, with the fastest and slowest run in brackets.\n"
           << "Medians of " << nRepetitionsFichier << " runs (save), " << nRepetitionsAction
           << " (page actions), " << nRepetitionsDemarrage << " (start-up). A page action's own work is the call\n"
           << "alone, the window shown: Qt paints later, from the event loop, outside the time.\n\n";
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(FiltreMessages);
    QApplication application(argc, argv);
    if (application.arguments().value(1) == sFenetreSeule)
        return MontreFenetreSeule(application, application.arguments());
    PrepareApplication(application);
    QTemporaryDir dossier(QCoreApplication::applicationDirPath() + QStringLiteral("/mesure-XXXXXX"));
    if (!dossier.isValid()) {
        Signale(QStringLiteral("pas de dossier temporaire à côté du programme"));
        return 1;
    }
    Banc banc(dossier.path());
    banc.bFroid = VideCache();
    // One part alone may be named, to profile it: demarrage, ouverture, actions, enregistrement,
    // sauvegarde, edition, recherche or chaines.
    const QString sPartie = application.arguments().value(1);
    const auto mesure = [&sPartie](const char* sNom) { return sPartie.isEmpty() || sPartie == QLatin1String(sNom); };
    if (sPartie != QLatin1String("demarrage") && sPartie != QLatin1String("recherche")
        && sPartie != QLatin1String("chaines") && !banc.CreeFichiers()) {
        Signale(QStringLiteral("les fichiers de mesure n'ont pas pu être écrits"));
        return 1;
    }
    if (mesure("demarrage"))
        banc.MesureDemarrage();
    if (mesure("ouverture"))
        banc.MesureOuverture();
    if (mesure("actions"))
        banc.MesureActions();
    if (mesure("enregistrement"))
        banc.MesureEnregistrement();
    if (mesure("edition"))
        banc.MesureEdition();
    if (mesure("sauvegarde"))
        MesureSauvegardes(dossier.path(), banc.tLignes);
    if (mesure("recherche"))
        MesureRecherche(banc.tLignes);
    if (mesure("chaines"))
        MesureChaines(dossier.path(), banc.tLignes);
    banc.Termine();
    ImprimeEntete(banc, dossier.path());
    ImprimeTableau(banc.tLignes);
    return 0;
}
