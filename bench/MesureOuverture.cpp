#include "bench/MesureOuverture.h"

#include "app/Form1.h"
#include "bench/LecturesNues.h"
#include "bench/References.h"
#include "bench/Systeme.h"
#include "files/LectureTranches.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "platform/PlateformeQt.h"
#include "tests/support/PlateformeScriptee.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>

namespace {

constexpr int nTours = 9;
constexpr qint64 nMio = 1024 * 1024;

double Maintenant()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs every measure once a round, nTours rounds, each round starting one measure further
// on, so that none always runs on another's leftovers. Each measure's times.
std::vector<std::vector<double>> Entrelace(const std::vector<std::function<double()>>& tMesures)
{
    std::vector<std::vector<double>> tTemps(tMesures.size());
    for (int t = 0; t < nTours; ++t) {
        for (std::size_t i = 0; i < tMesures.size(); ++i) {
            const std::size_t k = (i + std::size_t(t)) % tMesures.size();
            tTemps[k].push_back(tMesures[k]());
        }
    }
    return tTemps;
}

// Notes when the grid has painted the first page of the file from the event loop: the
// grid's own painting is done inside, so that its time counts.
class PremierePage : public QObject
{
public:
    PremierePage(Form1& form, qint64 nTaille) : form(form), nTaille(nTaille) { form.grd->viewport()->installEventFilter(this); }

    double dAcceptation = 0;
    double dPeinte = 0;
    QEventLoop boucle;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || form.doc.tOctets.Taille() != nTaille || form.cbo->ListIndex() != 0)
            return QObject::eventFilter(objet, e);
        objet->removeEventFilter(this);
        QCoreApplication::sendEvent(objet, e);
        dPeinte = Maintenant();
        boucle.quit();
        return true;
    }

private:
    Form1& form;
    const qint64 nTaille;
};

struct Ouverture
{
    double dDuree = 0;
    qint64 nPic = -1;
    double dListe = 0;
};

// In the open dialog: the file's folder shown and its name typed, the cache emptied if
// asked, then Enter, the moment the time starts.
void ValideDialogue(const QString& sChemin, bool bVide, PremierePage& guet, bool& bPic, qint64& nBase)
{
    auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    auto* nom = dialogue ? dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!nom) {
        Signale(QStringLiteral("pas de dialogue d'ouverture"));
        guet.boucle.quit();
        return;
    }
    dialogue->setDirectory(QFileInfo(sChemin).path());
    nom->setText(QFileInfo(sChemin).fileName());
    if (bVide)
        VideCache();
    bPic = RemetPicAZero();
    nBase = Pic();
    guet.dAcceptation = Maintenant();
    QTest::keyClick(nom, Qt::Key_Return);
}

// A new main window opens the file as a user does, from the press of Enter in the real
// open dialog until the event loop has painted the file's first page.
Ouverture OuvreCommeLUtilisateur(const QString& sChemin, qint64 nTaille, bool bVide)
{
    ChoixFichierQt fichiers;
    PlateformeScriptee scriptee;
    Form1 form(Plateforme{fichiers, scriptee.messages, scriptee.saisie, scriptee.lanceur});
    form.show();
    AttendPeinture(form);
    PremierePage guet(form, nTaille);
    bool bPic = false;
    qint64 nBase = 0;
    QTimer::singleShot(0, form.mnuOuvrir, &QAction::trigger);
    QTimer::singleShot(0, &guet, [&] { ValideDialogue(sChemin, bVide, guet, bPic, nBase); });
    QTimer::singleShot(60000, &guet.boucle, &QEventLoop::quit);
    guet.boucle.exec();
    Ouverture o;
    o.dDuree = guet.dPeinte - guet.dAcceptation;
    o.nPic = bPic ? Pic() - nBase : -1;
    if (form.doc.tOctets.Taille() != nTaille || guet.dPeinte == 0)
        Signale(QStringLiteral("ouverture manquée : %1").arg(scriptee.messages.tErreurs.join(u' ')));
    o.dListe = Chronometre([&] {
        form.cbo->showPopup();
        if (QWidget* liste = QApplication::activePopupWidget())
            liste->repaint();
    });
    form.cbo->hidePopup();
    return o;
}

class Ouvertures
{
public:
    Ouvertures(const QString& sChemin, qint64 nTaille, std::vector<Ligne>& tLignes)
        : sChemin(sChemin), nTaille(nTaille), tLignes(tLignes)
    {
    }

    void Mesure(bool bVide);
    void AjoutePicEtListe();

private:
    double Nue(const std::function<double(std::unique_ptr<TamponNu>&)>& lecture, bool bVide) const;
    void Compare(const QString& sQuoi, const std::vector<double>& tMesure, const QString& sReference,
                 const std::vector<double>& tReference, double dCible);

    const QString sChemin;
    const qint64 nTaille;
    std::vector<Ligne>& tLignes;
    std::vector<double> tPics;
    std::vector<double> tListes;
};

double Ouvertures::Nue(const std::function<double(std::unique_ptr<TamponNu>&)>& lecture, bool bVide) const
{
    std::unique_ptr<TamponNu> tampon;
    if (bVide)
        VideCache();
    return lecture(tampon);
}

void Ouvertures::Mesure(bool bVide)
{
    const int nFils = FilsDeLecture();
    const auto form1 = [&] {
        const Ouverture o = OuvreCommeLUtilisateur(sChemin, nTaille, bVide);
        tPics.push_back(double(o.nPic));
        tListes.push_back(o.dListe);
        return o.dDuree;
    };
    const auto alignee = [&] { return Nue([&](auto& t) { return LectureNueAlignee(sChemin, nTaille, t); }, bVide); };
    const auto parallele = [&] {
        return Nue([&](auto& t) { return LectureNueParallele(sChemin, nTaille, nFils, false, t); }, bVide);
    };
    const auto grandesPages = [&] {
        return Nue([&](auto& t) { return LectureNueParallele(sChemin, nTaille, nFils, true, t); }, bVide);
    };
    const auto malloc = [&] {
        return Nue(
            [&](auto&) {
                std::unique_ptr<char[]> pTampon;
                return LectureNue(sChemin, nTaille, pTampon);
            },
            bVide);
    };
    const std::vector<std::vector<double>> t = Entrelace({form1, alignee, parallele, grandesPages, malloc});
    const QString sCache = bVide ? QStringLiteral("cold") : QStringLiteral("warm");
    const QString sQuoi = QStringLiteral("open 1 GiB, Enter in the open dialog → first page painted by the event loop (%1 cache)").arg(sCache);
    const QString sParallele = QStringLiteral("bare pread() by %1 threads into page-aligned memory: ").arg(nFils);
    if (!bVide)
        Compare(sQuoi, t[0], QStringLiteral("bare read() by 1 thread into page-aligned memory: "), t[1], 0.4);
    Compare(sQuoi, t[0], sParallele, t[2], 1.25);
    Compare(QStringLiteral("the same bare parallel read, memory given to huge pages (%1 cache)").arg(sCache), t[3],
            sParallele, t[2], -1);
    Compare(QStringLiteral("bare read() by 1 thread into malloc'd memory, the old way (%1 cache)").arg(sCache), t[4],
            QStringLiteral("bare read() by 1 thread into page-aligned memory: "), t[1], -1);
}

// A line of the table; with no target (dCible < 0), the line is there for the record.
void Ouvertures::Compare(const QString& sQuoi, const std::vector<double>& tMesure, const QString& sReference,
                         const std::vector<double>& tReference, double dCible)
{
    const double r = Ratio(Mediane(tMesure), Mediane(tReference));
    tLignes.push_back({sQuoi, DureeEtEtendue(tMesure), sReference + DureeEtEtendue(tReference), r,
                       dCible < 0 ? QStringLiteral("—") : QStringLiteral("≤ %1×").arg(dCible),
                       dCible < 0 || (r >= 0 && r <= dCible)});
}

void Ouvertures::AjoutePicEtListe()
{
    const auto nPic = static_cast<qint64>(Mediane(tPics));
    tLignes.push_back({QStringLiteral("peak memory with the 1 GiB file open (VmHWM over the baseline)"),
                       nPic < 0 ? QStringLiteral("n/a") : Mio(nPic), QStringLiteral("file size: ") + Mio(nTaille),
                       nPic < 0 ? -1 : Ratio(double(nPic), double(nTaille)), QStringLiteral("≤ size + 64 MiB"),
                       nPic >= 0 && nPic <= nTaille + 64 * nMio});
    const double dListe = Mediane(tListes);
    tLignes.push_back({QStringLiteral("open cbo's drop-down the first time, 1 GiB (4,194,304 entries)"), Duree(dListe),
                       QStringLiteral("—"), -1, QStringLiteral("≤ 50 ms"), dListe <= 50});
}

} // namespace

void MesureOuverture(const QString& sDossier, const QString& sChemin, qint64 nTaille, bool bFroid,
                     std::vector<Ligne>& tLignes)
{
    // The real dialog remembers its folder in the user's settings: these stay the benchmark's.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(sDossier));
    Ouvertures ouvertures(sChemin, nTaille, tLignes);
    if (bFroid)
        ouvertures.Mesure(true);
    ouvertures.Mesure(false);
    ouvertures.AjoutePicEtListe();
}
