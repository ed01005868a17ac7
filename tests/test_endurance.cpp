#include "app/Form1.h"
#include "view/Selection.h"
#include "document/ValeursHexa.h"
#include "edit/Form2.h"
#include "find/FormRecherche.h"
#include "inspect/Inspecteur.h"
#include "platform/Couleurs.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/LigneEtat.h"
#include "platform/ListeDeroulante.h"
#include "platform/MenuGrille.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"
#include "tests/support/Fichiers.h"
#include "tests/support/PlateformeScriptee.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include <sys/stat.h>

// A long session of a user's gestures through the real main window, in an order drawn
// from a seed, checked after every gesture against a small model of what the user
// should see. The model is worked out here from the behaviour, not from the program.
//
// The default session is always the same, so a run that fails fails again. BYTELOUPE_GRAINE
// plays another session or replays one (the seed is printed at the start and on failure);
// BYTELOUPE_ACTIONS sets the number of gestures.

namespace {

constexpr int nGestesParDefaut = 5000;
constexpr quint64 nGraineParDefaut = 20261222;
constexpr int nEntreesVisibles = 10; // rows in sight in a drop-down (Qt's default)
const QString sQuestion = QStringLiteral("Byteloupe|Voulez-vous enregistrer les modifications ?");
const QString sInvite = QStringLiteral("Byteloupe|Offset à atteindre en hexadécimal :");

QtMessageHandler gestionnaireQt = nullptr;

// The offscreen platform says so for every drop-down that opens: thousands of lines.
void TaitLesLimitesDuPilote(QtMsgType type, const QMessageLogContext& contexte, const QString& s)
{
    if (type == QtWarningMsg && s.startsWith(QLatin1String("This plugin does not support")))
        return;
    gestionnaireQt(type, contexte, s);
}

class Hasard
{
public:
    explicit Hasard(quint64 graine) : moteur(graine) { }

    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(moteur); }
    bool Pourcent(int p) { return Entre(0, 99) < p; }
    template <typename T> const T& Parmi(const std::vector<T>& t)
    {
        return t[Entre(0, static_cast<int>(t.size()) - 1)];
    }

private:
    std::mt19937_64 moteur;
};

QString Hexa(qint64 v, int largeur)
{
    return QString::number(v, 16).toUpper().rightJustified(largeur, u'0');
}

// One state of the document's history: the edit that made it from its parent.
struct Noeud
{
    int parent;
    int debut;
    QByteArray anciens;
    QByteArray nouveaux;
    int nSerie; // the typed run, -1 for any other edit
};

// The document and the window as the user should see them.
struct Modele
{
    QByteArray octets;
    // Red: the bytes that an edit on the way between the present state and the saved
    // one changed, in the tree of every state reached (worked out by Rouges).
    std::set<std::int32_t> modifs;
    std::vector<Noeud> tNoeuds{{-1, 0, {}, {}, -1}};
    std::vector<int> tPile{0}; // the undo stack's states, from the open
    int nIndex = 0;            // the present state's place in tPile
    int nSauve = 0;            // the saved state's node
    int nSerie = 0;            // the typed run a typed byte may join
    // The selection from its anchor to its end; the half-typed byte.
    std::optional<int> ancre;
    int nFin = 0;
    int nDemi = -1;
    QChar cDemi;
    bool bModifie = false;
    QString sFichierEnreg;
    QString sExtension;
    int nPages = 0;
    int page = -1; // the selected entry: the grid shows that page, or only its header row
    int ligne = 0;
    int colonne = 17;
    QString sOffset;
    QString sAsc;
    QString sCar;
    std::uint32_t couleurAsc = couleurs::Texte;
    std::uint32_t couleurCar = couleurs::Texte;
    QString sFichier;
    QString sTaille;
    // The file the document last read or saved, and whether another program wrote it since:
    // a save to it then asks first.
    QString sConnu;
    bool bConnuEnregistre = false;
    bool bConnuChange = false;

    int Taille() const { return static_cast<int>(octets.size()); }
    int Lignes() const { return page < 0 ? 0 : (std::min(256, Taille() - 256 * page) + 15) / 16; }
    int Offset(int r, int c) const { return 256 * page + 16 * (r - 1) + (c - 1); }
    bool EstOctet(int r, int c) const
    {
        return page >= 0 && r >= 1 && r <= Lignes() && c >= 1 && c <= 16 && Offset(r, c) < Taille();
    }
    std::uint8_t Octet(int o) const { return static_cast<std::uint8_t>(octets[o]); }
    std::uint32_t Couleur(int o) const { return modifs.count(o) ? couleurs::OctetModifie : couleurs::Octet; }

    // The labels describe the current cell; away from a byte they empty and keep their colours.
    void Decrit()
    {
        if (!EstOctet(ligne, colonne)) {
            sOffset.clear();
            sAsc.clear();
            sCar.clear();
            return;
        }
        const int o = Offset(ligne, colonne);
        sOffset = Hexa(o, 8);
        sAsc = QString::number(Octet(o));
        sCar = DonneCar(Octet(o));
        couleurAsc = couleurCar = Couleur(o);
    }

    void Rend()
    {
        ligne = 1;
        colonne = 1;
        Decrit();
    }

    void ChoisitPage(int k)
    {
        if (k == page)
            return;
        page = k;
        Rend();
        Interrompt();
    }

    void Charge(const QByteArray& contenu, const QString& sTitre)
    {
        octets = contenu;
        modifs.clear();
        bModifie = false;
        tNoeuds = {{-1, 0, {}, {}, -1}};
        tPile = {0};
        nIndex = 0;
        nSauve = 0;
        ancre.reset();
        Interrompt();
        sFichierEnreg.clear();
        const qsizetype p = sTitre.lastIndexOf(u'.');
        sExtension = p < 0 ? QStringLiteral("*.*") : u'*' + sTitre.mid(p);
        nPages = (Taille() + 255) / 256;
        if (nPages > 0) {
            page = 0;
            Rend();
        } else {
            // The empty document: only the header row, no cell to describe.
            page = -1;
            ligne = 0;
            Decrit();
        }
        sFichier = sTitre;
        sTaille = QString::number(Taille()) + QStringLiteral(" octets");
    }

    void Modifie(int o, std::uint8_t v)
    {
        Pas(o, QByteArray(1, static_cast<char>(v)), false);
        Decrit();
    }

    void Enregistre()
    {
        nSauve = tPile[nIndex];
        Rouges();
        Rend();
        Interrompt();
    }

    // Something else than a typed byte happened: the half byte goes, the run ends.
    void Interrompt()
    {
        nDemi = -1;
        ++nSerie;
    }

    // An edit of the bytes from debut: a new state, or the typed run's state grown.
    void Pas(int debut, const QByteArray& nouveaux, bool bTape)
    {
        const QByteArray anciens = octets.mid(debut, nouveaux.size());
        if (anciens == nouveaux)
            return;
        octets.replace(debut, nouveaux.size(), nouveaux);
        Noeud& sommet = tNoeuds[tPile[nIndex]];
        if (bTape && nIndex > 0 && nIndex + 1 == int(tPile.size()) && sommet.nSerie == nSerie
            && sommet.debut + sommet.nouveaux.size() == debut) {
            sommet.anciens += anciens;
            sommet.nouveaux += nouveaux;
        } else {
            tPile.resize(nIndex + 1);
            tNoeuds.push_back({tPile[nIndex], debut, anciens, nouveaux, bTape ? nSerie : -1});
            tPile.push_back(int(tNoeuds.size()) - 1);
            ++nIndex;
        }
        Rouges();
    }

    bool PeutAnnuler() const { return nIndex > 0; }
    bool PeutRetablir() const { return nIndex + 1 < int(tPile.size()); }
    int Annule()
    {
        const Noeud& n = tNoeuds[tPile[nIndex--]];
        octets.replace(n.debut, n.anciens.size(), n.anciens);
        Rouges();
        return n.debut;
    }
    int Retablit()
    {
        const Noeud& n = tNoeuds[tPile[++nIndex]];
        octets.replace(n.debut, n.nouveaux.size(), n.nouveaux);
        Rouges();
        return n.debut;
    }

    // The plain rule, over the tree: the bytes changed by the edits from the present
    // state up to the common ancestor and from there down to the saved state.
    void Rouges()
    {
        std::set<int> tAncetres;
        for (int n = nSauve; n >= 0; n = tNoeuds[n].parent)
            tAncetres.insert(n);
        modifs.clear();
        const auto ajoute = [this](const Noeud& n) {
            for (int i = 0; i < n.nouveaux.size(); ++i)
                if (n.anciens[i] != n.nouveaux[i])
                    modifs.insert(n.debut + i);
        };
        int n = tPile[nIndex];
        for (; !tAncetres.count(n); n = tNoeuds[n].parent)
            ajoute(tNoeuds[n]);
        for (int s = nSauve; s != n; s = tNoeuds[s].parent)
            ajoute(tNoeuds[s]);
        bModifie = !modifs.empty();
    }

    // Shows the byte: its page rendered when it is another (a page change ends a typed
    // run unless the typing itself moves on), the cell made current.
    void MontreOffset(int o, bool bSuiteFrappe)
    {
        if (o / 256 != page) {
            page = o / 256;
            Rend();
            if (!bSuiteFrappe)
                Interrompt();
        }
        ligne = o % 256 / 16 + 1;
        colonne = o % 16 + 1;
        Decrit();
    }

    std::optional<int> OffsetCourant() const
    {
        return EstOctet(ligne, colonne) ? std::optional<int>(Offset(ligne, colonne)) : std::nullopt;
    }

    void EtendSelection(int o)
    {
        Interrompt();
        if (Taille() == 0)
            return;
        if (!ancre) {
            if (!OffsetCourant())
                return;
            ancre = OffsetCourant();
        }
        nFin = std::clamp(o, 0, Taille() - 1);
        MontreOffset(nFin, false);
    }

    // The selected bytes, else the current one: first offset and count.
    std::optional<std::pair<int, int>> Plage() const
    {
        if (ancre)
            return std::pair(std::min(*ancre, nFin), std::abs(*ancre - nFin) + 1);
        if (const std::optional<int> o = OffsetCourant())
            return std::pair(*o, 1);
        return std::nullopt;
    }

    // The cells drawn selected: the selection's on this page, and the current cell.
    int CellulesSelectionnees() const
    {
        if (page < 0 || ligne == 0)
            return 0;
        int n = 0;
        bool bCourante = false;
        for (int r = 1; ancre && r <= Lignes(); ++r)
            for (int c = 1; c <= 16; ++c) {
                const int o = Offset(r, c);
                if (o < Taille() && o >= Plage()->first && o < Plage()->first + Plage()->second) {
                    ++n;
                    bCourante = bCourante || (r == ligne && c == colonne);
                }
            }
        return n + (bCourante ? 0 : 1);
    }
};

// The search of the model: a pattern's bytes, -1 for ??, from the current byte (none:
// the whole document from its start or end), going round once. The match, or -1.
int CherchePlainement(const QByteArray& octets, const std::vector<int>& tMotif, std::optional<int> courant,
                      bool bSuivant, bool& bReprise)
{
    const int n = static_cast<int>(octets.size()) - static_cast<int>(tMotif.size());
    const auto trouve = [&](int s) {
        for (std::size_t i = 0; i < tMotif.size(); ++i) {
            if (tMotif[i] >= 0 && static_cast<std::uint8_t>(octets[s + int(i)]) != tMotif[i])
                return false;
        }
        return true;
    };
    std::vector<int> tOrdre;
    if (bSuivant) {
        for (int s = courant ? *courant + 1 : 0; s <= n; ++s)
            tOrdre.push_back(s);
        for (int s = 0; courant && s <= std::min(*courant, n); ++s)
            tOrdre.push_back(-1 - s);
    } else {
        for (int s = std::min(courant ? *courant - 1 : n, n); s >= 0; --s)
            tOrdre.push_back(s);
        for (int s = n; courant && s >= *courant; --s)
            tOrdre.push_back(-1 - s);
    }
    for (const int t : tOrdre) {
        bReprise = t < 0;
        if (trouve(t < 0 ? -1 - t : t))
            return t < 0 ? -1 - t : t;
    }
    bReprise = false;
    return -1;
}

// One stroke on a drop-down list box, or on its drop-down once open.
struct Frappe
{
    enum Type { ToucheBoite, Ouvre, ToucheListe, Defile, CliqueLigne, SurvoleLigne };
    Type type;
    int n; // the key; the way of opening; the first row in sight; the row
};

QString Nom(const Frappe& f)
{
    switch (f.type) {
    case Frappe::ToucheBoite: return QStringLiteral("touche %1").arg(f.n, 0, 16);
    case Frappe::Ouvre: return QStringLiteral("ouvre(%1)").arg(f.n);
    case Frappe::ToucheListe: return QStringLiteral("liste touche %1").arg(f.n, 0, 16);
    case Frappe::Defile: return QStringLiteral("défile %1").arg(f.n);
    case Frappe::CliqueLigne: return QStringLiteral("clic %1").arg(f.n);
    case Frappe::SurvoleLigne: return QStringLiteral("survol %1").arg(f.n);
    }
    return {};
}

// The entries that the box selects in turn under the strokes; each raises its Click.
std::vector<int> Selections(const std::vector<Frappe>& tFrappes, int courant, int nEntrees, bool bActive)
{
    std::vector<int> tChoix;
    const int nVisibles = std::min(nEntrees, nEntreesVisibles);
    int ligne = 0; // the drop-down's current row
    const auto choisit = [&](int i) {
        if (i >= 0 && i < nEntrees && i != courant) {
            courant = i;
            tChoix.push_back(i);
        }
    };
    for (const Frappe& f : tFrappes) {
        if (!bActive || (f.type == Frappe::Ouvre && nEntrees == 0))
            break;
        switch (f.type) {
        case Frappe::ToucheBoite:
            if (f.n == Qt::Key_Up || f.n == Qt::Key_PageUp)
                choisit(courant - 1);
            else if (f.n == Qt::Key_Down || f.n == Qt::Key_PageDown)
                choisit(courant + 1);
            else if (f.n == Qt::Key_Home)
                choisit(0);
            else if (f.n == Qt::Key_End)
                choisit(nEntrees - 1);
            break;
        case Frappe::Ouvre: ligne = std::max(courant, 0); break;
        case Frappe::ToucheListe:
            switch (f.n) {
            case Qt::Key_Up: ligne = std::max(0, ligne - 1); break;
            case Qt::Key_Down: ligne = std::min(nEntrees - 1, ligne + 1); break;
            case Qt::Key_PageUp: ligne = std::max(0, ligne - nVisibles); break;
            case Qt::Key_PageDown: ligne = std::min(nEntrees - 1, ligne + nVisibles); break;
            case Qt::Key_Home: ligne = 0; break;
            case Qt::Key_End: ligne = nEntrees - 1; break;
            case Qt::Key_Return:
            case Qt::Key_Enter: choisit(ligne); break;
            default: break;
            }
            break;
        case Frappe::Defile: break;
        case Frappe::SurvoleLigne: ligne = f.n; break;
        case Frappe::CliqueLigne: choisit(f.n); break;
        }
    }
    return tChoix;
}

// The character typed for a value from 32 up: its own, or for the control characters
// the Braille pattern that the character box shows for them.
QString CaractereDe(int v)
{
    const QChar c = CarDuCode(static_cast<std::uint8_t>(v));
    return c.category() == QChar::Other_Control ? QString(QChar(char16_t(0x2800 + v))) : QString(c);
}

// The value a typed character stands for, -1 when the character box refuses it.
int ValeurTapee(QChar c)
{
    const int nMotif = c.unicode() - 0x2800;
    if (nMotif >= 32 && nMotif <= 255
        && CarDuCode(static_cast<std::uint8_t>(nMotif)).category() == QChar::Other_Control)
        return nMotif;
    const int code = CodeDuCar(c);
    return code >= 32 ? code : -1;
}

// The new-value dialog as the user should see it.
struct ModeleForm2
{
    enum Mode { Hexa, Ascii, Caractere };
    Mode mode = Hexa;
    int v = 0;
    QString sCar;
    bool bSelection = false; // the whole character is selected, so typing replaces it

    // The hexadecimal list drives the others.
    void RegleA(int i)
    {
        v = i;
        sCar = i < 32 ? QStringLiteral(".") : CaractereDe(i);
        bSelection = false;
    }
    // The decimal list drives the others.
    void RegleB(int i)
    {
        v = i;
        sCar = DonneCar(static_cast<std::uint8_t>(i));
        bSelection = false;
    }
};

// One gesture in the new-value dialog.
struct PasForm2
{
    enum Type { Option, Liste, Tape, Efface, ToutSelectionne, Echap };
    Type type = Option;
    int n = 0; // Option: the mode; Liste: 0 the hexadecimal list, 1 the decimal one
    bool bActive = false; // Liste: the option enables the list
    std::vector<Frappe> tFrappes;
    QString sTexte;
};

QString Nom(const PasForm2& pas)
{
    switch (pas.type) {
    case PasForm2::Option: return QStringList{"Hexa", "Ascii", "Caractère"}.at(pas.n);
    case PasForm2::Liste: {
        QString s = pas.n == 0 ? QStringLiteral("cboHex") : QStringLiteral("cboAsc");
        for (const Frappe& f : pas.tFrappes)
            s += u' ' + Nom(f);
        return s;
    }
    case PasForm2::Tape: return QStringLiteral("tape U+%1").arg(pas.sTexte.at(0).unicode(), 4, 16, QChar(u'0'));
    case PasForm2::Efface: return QStringLiteral("efface");
    case PasForm2::ToutSelectionne: return QStringLiteral("Ctrl+A");
    case PasForm2::Echap: return QStringLiteral("Échap");
    }
    return {};
}

// A file of the test's folder as it should be on disk.
struct FichierDisque
{
    bool bExiste = false;
    QByteArray contenu;
    bool bLectureSeule = false;
    int nTailleInitiale = -1; // a fixture's own size, given back now and then
};

// What the scripted desktop should have been asked during one gesture.
struct Attendu
{
    QStringList tQuestions; // "title|text" of each question
    QStringList tDialogues;
    QStringList tErreurs; // the start of each error's text
    int nSaisies = 0;
    int nForm2 = 0;
    bool bDisque = false; // a save was tried: the folder is checked
};

// A file dialog as the commands set it up: flags 80006, the name field empty.
QString Dialogue(bool bEnregistrement, const QString& sTitre, const QString& sFiltre, int nFlags = 0x80006,
                 const QString& sNomInitial = {})
{
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(bEnregistrement ? QStringLiteral("E") : QStringLiteral("O"), sTitre, sFiltre)
        .arg(nFlags, 0, 16)
        .arg(sNomInitial);
}

} // namespace

class TestEndurance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void session();

private:
    bool Prepare();
    void CreeFenetre();
    void Geste();
    void GesteOuvrir();
    void GestePage();
    void GesteClic();
    void GesteFleches();
    void GesteModifier();
    void GesteAllerA();
    void GesteRechercher();
    void GesteEnregistrer();
    void GesteQuitter();
    void GesteTaper();
    void GesteAnnuler();
    void GesteSelection();
    void GesteCopier();
    void GesteColler();
    void ActiveFenetre();
    void Commande(const char* nom);
    void GesteInspecteur();

    // Steps shared by the gestures; each works out what should happen before it happens.
    bool Invite();
    void Enregistrement();
    std::optional<QString> ChoixOuverture();
    std::optional<QString> ChoixEnregistrement();
    void RestaureUnFichier();
    void Remplit(const QString& sChemin);
    QByteArray OctetsAuHasard(int n);
    // A cell to click: a byte, a row offset, the characters, an empty byte cell, or
    // (row 0) the grey below the last row.
    std::pair<int, int> ChoisitCellule();
    void Clique(int ligne, int colonne);
    QPoint Centre(int ligne, int colonne) const;
    std::vector<Frappe> Chemin(int courant, int cible, int nEntrees, bool bDeroulante);
    void Joue(ListeDeroulante* boite, const std::vector<Frappe>& tFrappes, bool bDeroulable);
    std::vector<PasForm2> PlanForm2(ModeleForm2& d);
    void JoueForm2(Form2& d, const std::vector<PasForm2>& tPas, const ModeleForm2& fin, std::uint8_t ancien);
    QString ReponseAllerA();

    void Verifie();
    void VerifiePlateforme();
    void VerifieDocument();
    void VerifieGrille();
    void VerifieEtiquette(const Etiquette* l, const QString& sCaption, std::uint32_t couleur);
    void VerifieInspecteur();
    void VerifieDisque();
    void Ecart(const QString& s);

    std::optional<Hasard> hasard;
    quint64 graine = 0;
    QTemporaryDir dossier;
    std::unique_ptr<PlateformeScriptee> plateforme;
    std::unique_ptr<Form1> form;
    Modele m;
    std::map<QString, FichierDisque> disque;
    std::vector<QString> tFixtures; // the files of every size, there from the start
    std::vector<QString> tOuvrables; // and the others that the open dialog may choose
    QString sCopie;
    QString sProtege;
    QString sOuvert; // the path of the open document
    Attendu attendu;
    int nForm2Ouverts = 0;
    QString sGeste;
    QStringList tHistorique;
    QStringList tEcarts;
    std::map<QString, int> nComptes; // gestures and outcomes, told at the end
};

void TestEndurance::initTestCase()
{
    gestionnaireQt = qInstallMessageHandler(TaitLesLimitesDuPilote);
}

void TestEndurance::session()
{
    bool bLu = false;
    const QString sGraine = qEnvironmentVariable("BYTELOUPE_GRAINE");
    graine = sGraine.isEmpty() ? nGraineParDefaut : sGraine.toULongLong(&bLu);
    QVERIFY2(sGraine.isEmpty() || bLu, "BYTELOUPE_GRAINE: un nombre entier positif");
    const QString sNombre = qEnvironmentVariable("BYTELOUPE_ACTIONS");
    const int nTotal = sNombre.isEmpty() ? nGestesParDefaut : sNombre.toInt(&bLu);
    QVERIFY2(sNombre.isEmpty() || (bLu && nTotal > 0), "BYTELOUPE_ACTIONS: un nombre de gestes");
    qInfo("graine %llu, %d gestes (BYTELOUPE_GRAINE=%llu pour rejouer)", graine, nTotal, graine);
    hasard.emplace(graine);
    QVERIFY(Prepare());

    QElapsedTimer duree;
    duree.start();
    for (int i = 0; i < nTotal; ++i) {
        sGeste.clear();
        attendu = Attendu();
        Geste();
        QCoreApplication::processEvents();
        Verifie();
        tHistorique << QStringLiteral("%1 %2").arg(i).arg(sGeste);
        if (tHistorique.size() > 12)
            tHistorique.removeFirst();
        if (!tEcarts.isEmpty()) {
            const QString sRapport =
                QStringLiteral("graine %1, geste %2 sur %3 ; rejouer avec BYTELOUPE_GRAINE=%1 "
                               "BYTELOUPE_ACTIONS=%4\nderniers gestes :\n  %5\nécarts :\n  %6")
                    .arg(graine)
                    .arg(i)
                    .arg(nTotal)
                    .arg(i + 1)
                    .arg(tHistorique.join(QStringLiteral("\n  ")), tEcarts.mid(0, 12).join(QStringLiteral("\n  ")));
            QFAIL(qPrintable(sRapport));
        }
    }
    QStringList tCompte;
    for (const auto& [sNom, n] : nComptes)
        tCompte << QStringLiteral("%1 %2").arg(sNom).arg(n);
    qInfo("%d gestes en %lld ms : %s", nTotal, duree.elapsed(), qPrintable(tCompte.join(QStringLiteral(", "))));
}

bool TestEndurance::Prepare()
{
    if (!dossier.isValid())
        return false;
    const struct
    {
        const char* nom;
        int nTaille;
    } tTailles[] = {{"vide.bin", 0}, {"un", 1},        {"f255.tar.gz", 255}, {"f256.dat", 256},
                    {"f.257", 257},   {".mille", 1000}, {"grand.bin", 70000}};
    for (const auto& f : tTailles) {
        const QString sChemin = dossier.filePath(QString::fromLatin1(f.nom));
        disque[sChemin].nTailleInitiale = f.nTaille;
        tFixtures.push_back(sChemin);
        tOuvrables.push_back(sChemin);
        Remplit(sChemin);
    }
    // Never written: it stays missing.
    tOuvrables.push_back(dossier.filePath(QStringLiteral("absent.bin")));
    sCopie = dossier.filePath(QStringLiteral("copie.out"));
    tOuvrables.push_back(sCopie);
    sProtege = dossier.filePath(QStringLiteral("protege.bin"));
    FichierDisque& protege = disque[sProtege];
    protege = {true, OctetsAuHasard(300), true, -1};
    if (!EcritFichier(sProtege, protege.contenu) || ::chmod(QFile::encodeName(sProtege).constData(), 0444) != 0)
        return false;
    tOuvrables.push_back(sProtege);
    plateforme = std::make_unique<PlateformeScriptee>();
    CreeFenetre();
    return QTest::qWaitForWindowExposed(form.get());
}

void TestEndurance::CreeFenetre()
{
    form = std::make_unique<Form1>(plateforme->Interfaces());
    form->show();
    m = Modele();
}

// Another program gives a fixture that a save changed its own size again, with new bytes.
void TestEndurance::RestaureUnFichier()
{
    std::vector<QString> tChangees;
    for (auto& [sChemin, f] : disque) {
        if (f.nTailleInitiale >= 0 && (!f.bExiste || f.contenu.size() != f.nTailleInitiale))
            tChangees.push_back(sChemin);
    }
    if (tChangees.empty())
        return;
    Remplit(hasard->Parmi(tChangees));
}

// A fixture of its own size, with new bytes.
void TestEndurance::Remplit(const QString& sChemin)
{
    FichierDisque& f = disque[sChemin];
    f.bExiste = true;
    f.contenu = OctetsAuHasard(f.nTailleInitiale);
    if (sChemin == m.sConnu)
        m.bConnuChange = true;
    if (!EcritFichier(sChemin, f.contenu))
        Ecart(QStringLiteral("impossible d'écrire ") + sChemin);
}

QByteArray TestEndurance::OctetsAuHasard(int n)
{
    QByteArray octets(n, Qt::Uninitialized);
    for (char& b : octets)
        b = static_cast<char>(hasard->Entre(0, 255));
    return octets;
}

void TestEndurance::Geste()
{
    // How often each gesture comes, out of 100.
    static constexpr struct
    {
        int nPoids;
        void (TestEndurance::*geste)();
    } tGestes[] = {{5, &TestEndurance::GesteOuvrir},      {8, &TestEndurance::GestePage},
                   {9, &TestEndurance::GesteClic},        {10, &TestEndurance::GesteFleches},
                   {10, &TestEndurance::GesteModifier},   {6, &TestEndurance::GesteAllerA},
                   {8, &TestEndurance::GesteEnregistrer}, {2, &TestEndurance::GesteQuitter},
                   {12, &TestEndurance::GesteTaper},      {9, &TestEndurance::GesteAnnuler},
                   {6, &TestEndurance::GesteSelection},   {3, &TestEndurance::GesteCopier},
                   {3, &TestEndurance::GesteColler},      {4, &TestEndurance::GesteRechercher},
                   {5, &TestEndurance::GesteInspecteur}};
    // With no document most gestures find nothing to do: open one more often.
    int n = m.page < 0 && hasard->Pourcent(40) ? 0 : hasard->Entre(0, 99);
    for (const auto& g : tGestes) {
        if (n < g.nPoids) {
            (this->*g.geste)();
            return;
        }
        n -= g.nPoids;
    }
}

// The unsaved-changes prompt: true to go on.
bool TestEndurance::Invite()
{
    if (!m.bModifie)
        return true;
    attendu.tQuestions << sQuestion;
    ++nComptes[QStringLiteral("questions")];
    const Reponse r = hasard->Parmi(std::vector<Reponse>{Reponse::Oui, Reponse::Non, Reponse::Annuler});
    plateforme->messages.tReponses.push_back(r);
    sGeste += r == Reponse::Oui ? QStringLiteral(" ; Oui")
        : r == Reponse::Non     ? QStringLiteral(" ; Non")
                                : QStringLiteral(" ; Annuler");
    if (r == Reponse::Annuler)
        return false;
    if (r == Reponse::Non)
        return true;
    Enregistrement();
    // A Yes whose save did not happen keeps the changes and stops.
    return !m.bModifie;
}

void TestEndurance::Enregistrement()
{
    if (!m.bModifie)
        return;
    if (m.sFichierEnreg.isEmpty()) {
        attendu.tDialogues << Dialogue(true, QStringLiteral("Enregistrer"),
                                       QStringLiteral("Fichiers (") + m.sExtension + QStringLiteral(")|")
                                           + m.sExtension);
        const std::optional<QString> choix = ChoixEnregistrement();
        plateforme->fichiers.tReponses.push_back(choix);
        sGeste += QStringLiteral(" ; enregistrer sous ")
            + (choix ? QFileInfo(*choix).fileName() : QStringLiteral("(annulé)"));
        if (!choix || choix->isEmpty())
            return;
        m.sFichierEnreg = *choix;
    }
    attendu.bDisque = true;
    if (m.sFichierEnreg == m.sConnu && m.bConnuChange) {
        attendu.tQuestions << QStringLiteral("Byteloupe|Le fichier « %1 » a été modifié par un autre programme depuis %2. "
                                             "Voulez-vous le remplacer ?")
                                  .arg(QFileInfo(m.sConnu).fileName(), m.bConnuEnregistre
                                                                          ? QStringLiteral("son dernier enregistrement")
                                                                          : QStringLiteral("son ouverture"));
        ++nComptes[QStringLiteral("questions de remplacement")];
        // No, the default, leaves the file as the other program wrote it.
        if (!hasard->Pourcent(50)) {
            sGeste += QStringLiteral(" ; remplacer : Non");
            return;
        }
        plateforme->messages.tReponses.push_back(Reponse::Oui);
        sGeste += QStringLiteral(" ; remplacer : Oui");
    }
    FichierDisque& f = disque[m.sFichierEnreg];
    if (f.bLectureSeule) {
        attendu.tErreurs
            << QStringLiteral("Impossible d'enregistrer « %1 » :").arg(QFileInfo(m.sFichierEnreg).fileName());
        return;
    }
    f.bExiste = true;
    f.contenu = m.octets;
    m.Enregistre();
    m.sConnu = m.sFichierEnreg;
    m.bConnuEnregistre = true;
    m.bConnuChange = false;
    ++nComptes[QStringLiteral("enregistrements faits")];
}

std::optional<QString> TestEndurance::ChoixOuverture()
{
    const int n = hasard->Entre(0, 99);
    if (n < 6)
        return std::nullopt;
    if (n < 9)
        return QString();
    return hasard->Parmi(tOuvrables);
}

std::optional<QString> TestEndurance::ChoixEnregistrement()
{
    const int n = hasard->Entre(0, 99);
    if (n < 12)
        return std::nullopt;
    if (n < 16)
        return QString();
    if (n < 30)
        return sProtege;
    if (n < 50 || sOuvert.isEmpty())
        return sCopie;
    if (n < 90)
        return sOuvert;
    // Over another fixture: its size changes until it is given back.
    return hasard->Parmi(tFixtures);
}

void TestEndurance::GesteOuvrir()
{
    ++nComptes[QStringLiteral("ouvrir")];
    sGeste = QStringLiteral("Ouvrir");
    m.Interrompt();
    if (hasard->Pourcent(15))
        RestaureUnFichier();
    if (Invite()) {
        attendu.tDialogues << Dialogue(false, QStringLiteral("Ouvrir"), QStringLiteral("Tous les fichiers (*.*)|*.*"));
        const std::optional<QString> choix = ChoixOuverture();
        plateforme->fichiers.tReponses.push_back(choix);
        sGeste += QStringLiteral(" ; ") + (choix ? QFileInfo(*choix).fileName() : QStringLiteral("(annulé)"));
        if (choix && !choix->isEmpty()) {
            const QString sTitre = QFileInfo(*choix).fileName();
            const auto f = disque.find(*choix);
            if (f == disque.end() || !f->second.bExiste) {
                attendu.tErreurs << QStringLiteral("Impossible d'ouvrir « %1 » :").arg(sTitre);
            } else {
                m.Charge(f->second.contenu, sTitre);
                m.sConnu = *choix;
                m.bConnuEnregistre = false;
                m.bConnuChange = false;
                sOuvert = *choix;
            }
        }
    }
    form->mnuOuvrir->trigger();
}

void TestEndurance::GestePage()
{
    ++nComptes[QStringLiteral("page")];
    if (m.nPages == 0) {
        // Nothing to choose: the list neither opens nor moves.
        const std::vector<Frappe> t{hasard->Pourcent(50) ? Frappe{Frappe::Ouvre, hasard->Entre(0, 3)}
                                                         : Frappe{Frappe::ToucheBoite, Qt::Key_Down}};
        sGeste = QStringLiteral("Page, liste vide : ") + Nom(t.front());
        Joue(form->cbo, t, false);
        return;
    }
    const int cible = hasard->Pourcent(50) ? std::clamp(m.page + hasard->Entre(-2, 2), 0, m.nPages - 1)
                                           : hasard->Entre(0, m.nPages - 1);
    const int nFacon = hasard->Entre(0, 2);
    sGeste = QStringLiteral("Page %1 de %2 vers %3").arg(m.page).arg(m.nPages).arg(cible);
    if (nFacon == 0) {
        sGeste += QStringLiteral(" par le programme");
        m.ChoisitPage(cible);
        form->cbo->setListIndex(cible);
        return;
    }
    const std::vector<Frappe> t = Chemin(m.page, cible, m.nPages, nFacon == 2);
    for (const Frappe& f : t)
        sGeste += u' ' + Nom(f);
    for (const int k : Selections(t, m.page, m.nPages, true))
        m.ChoisitPage(k);
    Joue(form->cbo, t, true);
}

std::pair<int, int> TestEndurance::ChoisitCellule()
{
    const int nLignes = m.Lignes();
    const int n = hasard->Entre(0, 99);
    if (nLignes == 0 || n < 6)
        return {0, 0};
    const int r = hasard->Entre(1, nLignes);
    if (n < 18)
        return {r, 0};
    if (n < 30)
        return {r, 17};
    const int nDerniere = (m.Taille() - 1) % 16 + 1; // bytes in the document's last row
    if (n < 40 && m.page == m.nPages - 1 && nDerniere < 16)
        return {nLignes, hasard->Entre(nDerniere + 1, 16)};
    const int rOctet = hasard->Entre(1, nLignes);
    const int nOctets = rOctet == nLignes ? (m.Taille() - 1 - m.Offset(rOctet, 1)) + 1 : 16;
    return {rOctet, hasard->Entre(1, std::min(16, nOctets))};
}

QPoint TestEndurance::Centre(int ligne, int colonne) const
{
    return form->grd->visualRect(form->grd->model()->index(ligne - 1, colonne)).center();
}

// A click on the cell, or on the grey below the last row where there is room for one.
void TestEndurance::Clique(int ligne, int colonne)
{
    Grille* grd = form->grd;
    if (ligne > 0) {
        CliqueCellule(grd, ligne, colonne);
        return;
    }
    const int nLignes = grd->model()->rowCount();
    const int y = nLignes == 0 ? 4 : grd->visualRect(grd->model()->index(nLignes - 1, 0)).bottom() + 3;
    if (y < grd->viewport()->height())
        QTest::mouseClick(grd->viewport(), Qt::LeftButton, {},
                          QPoint(hasard->Entre(0, grd->viewport()->width() - 1), y));
}

void TestEndurance::GesteClic()
{
    ++nComptes[QStringLiteral("clic")];
    const auto [r, c] = ChoisitCellule();
    sGeste = QStringLiteral("Clic %1,%2").arg(r).arg(c);
    if (r > 0) {
        m.ligne = r;
        m.colonne = c;
        m.Decrit();
        m.Interrompt();
        m.ancre.reset();
    }
    Clique(r, c);
}

void TestEndurance::GesteFleches()
{
    ++nComptes[QStringLiteral("flèches")];
    sGeste = QStringLiteral("Flèches");
    const int nTouches = hasard->Entre(1, 6);
    for (int i = 0; i < nTouches; ++i) {
        const Qt::Key cle = hasard->Parmi(std::vector<Qt::Key>{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down});
        sGeste += cle == Qt::Key_Left ? QStringLiteral(" ←")
            : cle == Qt::Key_Right    ? QStringLiteral(" →")
            : cle == Qt::Key_Up       ? QStringLiteral(" ↑")
                                      : QStringLiteral(" ↓");
        if (m.Lignes() > 0) {
            const int nAvant = m.ligne * 18 + m.colonne;
            if (cle == Qt::Key_Left)
                m.colonne = std::max(0, m.colonne - 1);
            else if (cle == Qt::Key_Right)
                m.colonne = std::min(17, m.colonne + 1);
            else if (cle == Qt::Key_Up)
                m.ligne = std::max(1, m.ligne - 1);
            else
                m.ligne = std::min(m.Lignes(), m.ligne + 1);
            m.Decrit();
            // Only a move of the current cell tells the window.
            if (m.ligne * 18 + m.colonne != nAvant) {
                m.Interrompt();
                m.ancre.reset();
            }
        }
        QTest::keyClick(form->grd, cle);
    }
}

void TestEndurance::GesteModifier()
{
    ++nComptes[QStringLiteral("modifier")];
    const int nDeclencheur = hasard->Entre(0, 2);
    int r = m.ligne;
    int c = m.colonne;
    if (nDeclencheur == 2) {
        std::tie(r, c) = ChoisitCellule();
        sGeste = QStringLiteral("Modifier par double-clic sur %1,%2").arg(r).arg(c);
        if (r > 0) {
            m.ligne = r;
            m.colonne = c;
            m.Decrit();
        }
    } else {
        sGeste = QStringLiteral("Modifier par %1 sur %2,%3")
                     .arg(nDeclencheur == 0 ? QStringLiteral("le menu") : QStringLiteral("Entrée"))
                     .arg(r)
                     .arg(c);
    }
    if (nDeclencheur != 2 || r > 0) {
        m.Interrompt();
        if (nDeclencheur == 2)
            m.ancre.reset();
    }
    const bool bDialogue = r > 0 && m.EstOctet(r, c);
    const int o = bDialogue ? m.Offset(r, c) : -1;
    const std::uint8_t ancien = bDialogue ? m.Octet(o) : 0;
    ModeleForm2 d;
    d.RegleA(ancien);
    const std::vector<PasForm2> tPas = bDialogue ? PlanForm2(d) : std::vector<PasForm2>();
    for (const PasForm2& pas : tPas)
        sGeste += QStringLiteral(" [%1]").arg(Nom(pas));
    attendu.nForm2 = bDialogue ? 1 : 0;

    PiloteForm2 pilote;
    pilote.Arme([&](Form2& dialogue) { JoueForm2(dialogue, tPas, d, ancien); });
    if (nDeclencheur == 0) {
        form->mnuModifier->trigger();
    } else if (nDeclencheur == 1) {
        const Qt::KeyboardModifiers mod = hasard->Parmi(
            std::vector<Qt::KeyboardModifiers>{Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier});
        if (hasard->Pourcent(50))
            QTest::keyClick(form->grd, Qt::Key_Return, mod);
        else
            QTest::keyClick(form->grd, Qt::Key_Enter, mod | Qt::KeypadModifier);
    } else {
        Clique(r, c);
        if (r > 0)
            QTest::mouseDClick(form->grd->viewport(), Qt::LeftButton, {}, Centre(r, c));
    }
    nForm2Ouverts = pilote.nOuvertures;
    if (!bDialogue)
        return;
    ++nComptes[QStringLiteral("dialogues")];
    sGeste += QStringLiteral(" : %1 vers %2").arg(Hexa(ancien, 2), Hexa(d.v, 2));
    if (form->edition->sHexa != Hexa(d.v, 2))
        Ecart(QStringLiteral("sHexa « %1 » au lieu de « %2 »").arg(form->edition->sHexa, Hexa(d.v, 2)));
    if (d.v != ancien) {
        ++nComptes[QStringLiteral("octets changés")];
        m.Modifie(o, static_cast<std::uint8_t>(d.v));
    }
}

// Gestures in the dialog: options, the lists, typing; d follows them to their end.
std::vector<PasForm2> TestEndurance::PlanForm2(ModeleForm2& d)
{
    std::vector<PasForm2> tPas;
    const int nPas = hasard->Entre(0, 5);
    for (int i = 0; i < nPas; ++i) {
        const int n = hasard->Entre(0, 99);
        PasForm2 pas;
        if (n < 30) {
            pas.n = hasard->Entre(0, 2);
            if (pas.n != d.mode) {
                d.mode = static_cast<ModeleForm2::Mode>(pas.n);
                d.bSelection = d.mode == ModeleForm2::Caractere && !d.sCar.isEmpty();
            } else {
                // The option already chosen takes the focus from the box, and with it the
                // box's selection.
                d.bSelection = false;
            }
        } else if (n < 65) {
            pas.type = PasForm2::Liste;
            // Mostly the list that the option enables; now and then a disabled one.
            const bool bActiveVoulue = d.mode != ModeleForm2::Caractere && hasard->Pourcent(85);
            pas.n = bActiveVoulue ? d.mode : hasard->Entre(0, 1);
            pas.bActive = pas.n == d.mode;
            const int cible =
                hasard->Pourcent(40) ? std::clamp(d.v + hasard->Entre(-3, 3), 0, 255) : hasard->Entre(0, 255);
            pas.tFrappes = Chemin(d.v, cible, 256, hasard->Pourcent(50));
            for (const int k : Selections(pas.tFrappes, d.v, 256, pas.bActive))
                pas.n == 0 ? d.RegleA(k) : d.RegleB(k);
        } else if (n < 85) {
            pas.type = PasForm2::Tape;
            pas.sTexte = hasard->Pourcent(88)
                ? CaractereDe(hasard->Entre(32, 255))
                : hasard->Parmi(std::vector<QString>{QStringLiteral("Ω"), QStringLiteral("中"),
                                                     QStringLiteral("\u2841"), QStringLiteral("\u0100")});
            const int v = ValeurTapee(pas.sTexte.at(0));
            if (d.mode == ModeleForm2::Caractere && v >= 0 && (d.sCar.isEmpty() || d.bSelection)) {
                d.v = v;
                d.sCar = pas.sTexte;
                d.bSelection = false;
            }
        } else if (n < 92) {
            pas.type = PasForm2::Efface;
            if (d.mode == ModeleForm2::Caractere && !d.sCar.isEmpty()) {
                d.v = 0;
                d.sCar.clear();
                d.bSelection = false;
            }
        } else if (n < 97) {
            pas.type = PasForm2::ToutSelectionne;
            if (d.mode == ModeleForm2::Caractere)
                d.bSelection = !d.sCar.isEmpty();
        } else {
            pas.type = PasForm2::Echap;
        }
        tPas.push_back(pas);
    }
    return tPas;
}

void TestEndurance::JoueForm2(Form2& d, const std::vector<PasForm2>& tPas, const ModeleForm2& fin, std::uint8_t ancien)
{
    if (d.windowTitle() != QStringLiteral("Ancienne valeur : ") + Hexa(ancien, 2))
        Ecart(QStringLiteral("Form2 a pour titre « %1 »").arg(d.windowTitle()));
    // Active, as the dialog is on a desktop: focus then moves as a user sees it.
    d.activateWindow();
    if (!QTest::qWaitForWindowActive(&d))
        Ecart(QStringLiteral("Form2 n'est pas devenu la fenêtre active"));
    QRadioButton* const tOptions[] = {d.optHex, d.optAsc, d.optCar};
    for (const PasForm2& pas : tPas) {
        switch (pas.type) {
        case PasForm2::Option: QTest::mouseClick(tOptions[pas.n], Qt::LeftButton); break;
        case PasForm2::Liste: Joue(pas.n == 0 ? d.cboHex : d.cboAsc, pas.tFrappes, pas.bActive); break;
        case PasForm2::Tape:
            QTest::sendKeyEvent(QTest::Click, d.txtCar, Qt::Key_unknown, pas.sTexte, Qt::NoModifier);
            break;
        case PasForm2::Efface: QTest::keyClick(d.txtCar, Qt::Key_Backspace); break;
        case PasForm2::ToutSelectionne: QTest::keyClick(d.txtCar, Qt::Key_A, Qt::ControlModifier); break;
        case PasForm2::Echap:
            QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Escape);
            if (!d.isVisible())
                Ecart(QStringLiteral("Form2 fermé par Échap"));
            break;
        }
    }
    const QString sEtat = QStringLiteral("%1 %2 « %3 » %4%5%6 %7%8%9");
    const auto etat = [&sEtat](const QString& sHex, const QString& sAsc, const QString& sCar, bool h, bool a, bool c,
                               bool eh, bool ea, bool ec) {
        return sEtat.arg(sHex, sAsc, sCar).arg(h).arg(a).arg(c).arg(eh).arg(ea).arg(ec);
    };
    const QString sVu =
        etat(d.cboHex->Text(), d.cboAsc->Text(), d.txtCar->text(), d.optHex->isChecked(), d.optAsc->isChecked(),
             d.optCar->isChecked(), d.cboHex->isEnabled(), d.cboAsc->isEnabled(), d.txtCar->isEnabled());
    const QString sVoulu =
        etat(Hexa(fin.v, 2), QString::number(fin.v), fin.sCar, fin.mode == ModeleForm2::Hexa,
             fin.mode == ModeleForm2::Ascii, fin.mode == ModeleForm2::Caractere, fin.mode == ModeleForm2::Hexa,
             fin.mode == ModeleForm2::Ascii, fin.mode == ModeleForm2::Caractere);
    if (sVu != sVoulu)
        Ecart(QStringLiteral("Form2 : %1 au lieu de %2").arg(sVu, sVoulu));
}

// The strokes that bring a box from its entry to the target: keys on the closed box, or
// its drop-down by keys, by the scroll bar and a click, or by hovering and Enter.
std::vector<Frappe> TestEndurance::Chemin(int courant, int cible, int nEntrees, bool bDeroulante)
{
    std::vector<Frappe> t;
    const int nDirect = courant < 0 ? cible + 1 : std::abs(cible - courant);
    const int nDebut = cible + 1;
    const int nFin = nEntrees - cible;
    if (!bDeroulante && std::min({nDirect, nDebut, nFin}) <= 40) {
        const auto pas = [&](bool bBas, int n) {
            for (int i = 0; i < n; ++i) {
                const bool bPage = hasard->Pourcent(30);
                t.push_back({Frappe::ToucheBoite,
                             bBas ? (bPage ? Qt::Key_PageDown : Qt::Key_Down) : (bPage ? Qt::Key_PageUp : Qt::Key_Up)});
            }
        };
        if (nDirect <= nDebut && nDirect <= nFin) {
            pas(cible > courant, nDirect);
        } else if (nDebut <= nFin) {
            t.push_back({Frappe::ToucheBoite, Qt::Key_Home});
            pas(true, cible);
        } else {
            t.push_back({Frappe::ToucheBoite, Qt::Key_End});
            pas(false, nEntrees - 1 - cible);
        }
        // Now and then one more key against the end of the list.
        if (cible == 0 && hasard->Pourcent(30))
            t.push_back({Frappe::ToucheBoite, Qt::Key_Up});
        if (cible == nEntrees - 1 && hasard->Pourcent(30))
            t.push_back({Frappe::ToucheBoite, Qt::Key_Down});
        return t;
    }
    const int nVisibles = std::min(nEntrees, nEntreesVisibles);
    t.push_back({Frappe::Ouvre, hasard->Entre(0, 3)});
    const int nFacon = hasard->Entre(0, 9);
    if (nFacon < 4) {
        int ligne = std::max(courant, 0);
        while (ligne != cible) {
            const int ecart = cible - ligne;
            int cle = ecart > 0 ? Qt::Key_Down : Qt::Key_Up;
            if (std::abs(ecart) >= nVisibles && hasard->Pourcent(80))
                cle = ecart > 0 ? Qt::Key_PageDown : Qt::Key_PageUp;
            else if (cible == 0 && hasard->Pourcent(50))
                cle = Qt::Key_Home;
            else if (cible == nEntrees - 1 && hasard->Pourcent(50))
                cle = Qt::Key_End;
            t.push_back({Frappe::ToucheListe, cle});
            ligne = cle == Qt::Key_Down   ? ligne + 1
                : cle == Qt::Key_Up       ? ligne - 1
                : cle == Qt::Key_PageDown ? std::min(nEntrees - 1, ligne + nVisibles)
                : cle == Qt::Key_PageUp   ? std::max(0, ligne - nVisibles)
                : cle == Qt::Key_Home     ? 0
                                          : nEntrees - 1;
        }
        t.push_back({Frappe::ToucheListe, hasard->Pourcent(50) ? Qt::Key_Return : Qt::Key_Enter});
    } else {
        t.push_back({Frappe::Defile, std::clamp(cible - hasard->Entre(0, nVisibles - 1), 0, nEntrees - nVisibles)});
        if (nFacon < 7) {
            t.push_back({Frappe::CliqueLigne, cible});
        } else {
            t.push_back({Frappe::SurvoleLigne, cible});
            t.push_back({Frappe::ToucheListe, Qt::Key_Return});
        }
    }
    // Now and then the user thinks better of it.
    if (hasard->Pourcent(10)) {
        t.pop_back();
        t.push_back({Frappe::ToucheListe, Qt::Key_Escape});
    }
    return t;
}

void TestEndurance::Joue(ListeDeroulante* boite, const std::vector<Frappe>& tFrappes, bool bDeroulable)
{
    const auto vue = [] {
        QWidget* deroulante = QApplication::activePopupWidget();
        return deroulante ? deroulante->findChild<QAbstractItemView*>() : nullptr;
    };
    for (const Frappe& f : tFrappes) {
        switch (f.type) {
        case Frappe::ToucheBoite: QTest::keyClick(boite, Qt::Key(f.n)); break;
        case Frappe::Ouvre: {
            if (f.n == 0)
                QTest::mouseClick(boite, Qt::LeftButton);
            else if (f.n == 1)
                QTest::keyClick(boite, Qt::Key_F4);
            else if (f.n == 2)
                QTest::keyClick(boite, Qt::Key_Space);
            else
                QTest::keyClick(boite, Qt::Key_Down, Qt::AltModifier);
            if ((vue() != nullptr) != bDeroulable) {
                Ecart(QStringLiteral("%1 : liste déroulée %2").arg(boite->objectName()).arg(vue() != nullptr));
                if (QWidget* deroulante = QApplication::activePopupWidget())
                    deroulante->hide();
                return;
            }
            if (!bDeroulable)
                return;
            break;
        }
        case Frappe::ToucheListe: QTest::keyClick(vue(), Qt::Key(f.n)); break;
        case Frappe::Defile: vue()->verticalScrollBar()->setValue(f.n); break;
        case Frappe::CliqueLigne:
            QTest::mouseClick(vue()->viewport(), Qt::LeftButton, {},
                              vue()->visualRect(vue()->model()->index(f.n, 0)).center());
            break;
        case Frappe::SurvoleLigne: {
            // Two points of the row: the pointer may already stand on one of them, and
            // a pointer that does not move designates nothing.
            const QRect ligne = vue()->visualRect(vue()->model()->index(f.n, 0));
            QTest::mouseMove(vue()->viewport(), ligne.center() - QPoint(0, ligne.height() / 4));
            QTest::mouseMove(vue()->viewport(), ligne.center());
            break;
        }
        }
    }
    if (QWidget* deroulante = QApplication::activePopupWidget()) {
        Ecart(boite->objectName() + QStringLiteral(" : liste restée déroulée"));
        deroulante->hide();
    }
}

QString TestEndurance::ReponseAllerA()
{
    const int n = hasard->Entre(0, 99);
    const int L = std::max(m.Taille(), 1);
    // A valid offset, in either case, with leading zeros now and then.
    QString sValide = QString(hasard->Pourcent(25) ? hasard->Entre(1, 6) : 0, u'0')
        + QString::number(hasard->Pourcent(10) ? L - 1 : hasard->Entre(0, L - 1), 16);
    for (QChar& c : sValide) {
        if (hasard->Pourcent(50))
            c = c.toUpper();
    }
    if (n < 45)
        return sValide;
    if (n < 50)
        return QString(200, u'0') + sValide;
    if (n < 62)
        return hasard->Parmi(
            std::vector<QString>{QString::number(L, 16), QString::number(L + hasard->Entre(0, 5000), 16),
                                 QStringLiteral("7FFFFFFF"), QStringLiteral("80000000"), QStringLiteral("ffffffff"),
                                 QStringLiteral("100000000"), QString(300, u'0') + u'1'});
    if (n < 88)
        return hasard->Parmi(std::vector<QString>{
            u' ' + sValide, sValide + u' ', QStringLiteral("0x") + sValide, QStringLiteral("&H") + sValide,
            sValide + u'G', QStringLiteral("G"), QStringLiteral("-1"), QStringLiteral("+") + sValide,
            QStringLiteral("1 0"), QStringLiteral("é"), QStringLiteral("\uFF11"), u'\t' + sValide});
    return QString();
}

void TestEndurance::GesteAllerA()
{
    ++nComptes[QStringLiteral("aller à")];
    const QString sReponse = ReponseAllerA();
    plateforme->saisie.tReponses.push_back(sReponse);
    m.Interrompt();
    sGeste = QStringLiteral("Aller à « %1 »")
                 .arg(sReponse.size() > 20 ? sReponse.left(3) + QStringLiteral("…") + sReponse.right(8) : sReponse);
    const bool bBoite = !m.sTaille.isEmpty() && !m.sTaille.startsWith(u'0');
    if (bBoite) {
        ++attendu.nSaisies;
        const QString s = sReponse.toUpper();
        const bool bHexa = !s.isEmpty() && std::all_of(s.cbegin(), s.cend(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
        });
        qint64 offset = bHexa && s.size() <= 256 ? 0 : -1;
        for (qsizetype i = 0; offset >= 0 && i < s.size(); ++i) {
            const char16_t u = s.at(i).unicode();
            offset = offset * 16 + (u <= u'9' ? u - u'0' : u - u'A' + 10);
            if (offset >= m.Taille())
                offset = -1;
        }
        if (offset >= 0) {
            m.ChoisitPage(static_cast<int>(offset / 256));
            m.ligne = static_cast<int>(offset % 256 / 16) + 1;
            m.colonne = static_cast<int>(offset % 16) + 1;
            m.Decrit();
        }
    }
    form->mnuGoto->trigger();
}

// A pattern of 1 to 3 bytes (taken from the document half the time, a byte now and then
// ??) searched forward or backward from the dialog's buttons, its window keys or its menu
// entries; the dialog is closed again before the next gesture.
void TestEndurance::GesteRechercher()
{
    ++nComptes[QStringLiteral("rechercher")];
    // The dialog takes the focus from the grid: a byte half typed is dropped.
    m.Interrompt();
    std::vector<int> tMotif(std::size_t(hasard->Entre(1, 3)));
    const int nDepuis = m.Taille() >= int(tMotif.size()) && hasard->Pourcent(50)
        ? hasard->Entre(0, m.Taille() - int(tMotif.size())) : -1;
    QStringList tHexa;
    for (std::size_t i = 0; i < tMotif.size(); ++i) {
        tMotif[i] = hasard->Pourcent(15) ? -1 : nDepuis >= 0 ? m.Octet(nDepuis + int(i)) : hasard->Entre(0, 255);
        tHexa << (tMotif[i] < 0 ? QStringLiteral("??") : Hexa(tMotif[i], 2));
    }
    const bool bSuivant = hasard->Pourcent(60);
    const int nFacon = hasard->Entre(0, 2); // the dialog's button, the window key, the menu entry
    sGeste = QStringLiteral("Rechercher « %1 » %2 par %3")
                 .arg(tHexa.join(u' '), bSuivant ? QStringLiteral("suivant") : QStringLiteral("précédent"),
                      QStringList{"bouton", "touche", "menu"}.at(nFacon));
    Commande("mnuGrilleRechercher");
    auto* d = form->findChild<FormRecherche*>();
    d->txtMotif->setText(tHexa.join(u' '));
    d->optHexa->setChecked(true);
    // With the keys and entries, nothing happens without a document.
    const bool bCherche = nFacon == 0 || m.Taille() > 0;
    bool bReprise = false;
    const std::optional<int> courant = m.OffsetCourant();
    const int o = bCherche ? CherchePlainement(m.octets, tMotif, courant, bSuivant, bReprise) : -1;
    if (nFacon == 0) {
        QTest::mouseClick(bSuivant ? d->cmdSuivant : d->cmdPrecedent, Qt::LeftButton);
    } else {
        d->close();
        ActiveFenetre();
        if (nFacon == 1)
            QTest::keyClick(form->grd, Qt::Key_F3, bSuivant ? Qt::NoModifier : Qt::ShiftModifier);
        else
            Commande(bSuivant ? "mnuGrilleSuivant" : "mnuGrillePrecedent");
    }
    d->close();
    if (o >= 0) {
        // The match selected from its last byte back to its first, the current cell.
        m.ancre = o + int(tMotif.size()) - 1;
        m.EtendSelection(o);
    }
    const QString sReprise = !bReprise ? QString()
        : bSuivant                     ? QStringLiteral("Recherche reprise au début du fichier. ")
                                       : QStringLiteral("Recherche reprise à la fin du fichier. ");
    const QString sEtat = o >= 0 ? sReprise + QStringLiteral("Trouvé à l'offset %1.").arg(Hexa(o, 8))
                                 : QStringLiteral("Aucune occurrence.");
    if (bCherche && d->lblEtat->text() != sEtat)
        Ecart(QStringLiteral("recherche : « %1 » au lieu de « %2 »").arg(d->lblEtat->text(), sEtat));
    ++nComptes[o >= 0 ? QStringLiteral("trouvés") : QStringLiteral("absents")];
}

void TestEndurance::GesteEnregistrer()
{
    ++nComptes[QStringLiteral("enregistrer")];
    sGeste = QStringLiteral("Enregistrer");
    m.Interrompt();
    Enregistrement();
    form->mnuEnregistrer->trigger();
}

void TestEndurance::GesteQuitter()
{
    ++nComptes[QStringLiteral("quitter")];
    const bool bParMenu = hasard->Pourcent(30);
    sGeste = bParMenu ? QStringLiteral("Quitter") : QStringLiteral("close()");
    if (bParMenu)
        m.Interrompt();
    const bool bFin = Invite();
    const int nFin = DansLaBoucle([&] {
        if (bParMenu)
            form->mnuQuitter->trigger();
        else
            form->close();
    });
    if (nFin != (bFin ? 0 : 2) || form->isVisible() == bFin)
        Ecart(QStringLiteral("fin de la boucle %1, fenêtre visible %2 ; attendu : fin %3")
                  .arg(nFin)
                  .arg(form->isVisible())
                  .arg(bFin));
    if (!bFin || form->isVisible())
        return;
    ++nComptes[QStringLiteral("fenêtres fermées")];
    VerifiePlateforme();
    attendu = Attendu{{}, {}, {}, 0, 0, attendu.bDisque};
    CreeFenetre();
    sOuvert.clear();
    if (!QTest::qWaitForWindowExposed(form.get()))
        Ecart(QStringLiteral("la nouvelle fenêtre ne s'affiche pas"));
}

// The window active again, as after a dialog on a desktop: window keys reach it.
void TestEndurance::ActiveFenetre()
{
    // The offscreen platform leaves a closed drop-down the active window, which would
    // take the keys; a desktop gives them back to the main window.
    form->activateWindow();
    if (QApplication::activeWindow() != form.get())
        QApplication::setActiveWindow(form.get());
    if (!QTest::qWaitForWindowActive(form.get()) || QApplication::activeWindow() != form.get())
        Ecart(QStringLiteral("la fenêtre n'est pas redevenue active"));
}

void TestEndurance::Commande(const char* nom)
{
    auto* entree = form->findChild<QAction*>(QLatin1String(nom));
    if (!entree) {
        Ecart(QStringLiteral("pas d'entrée ") + QLatin1String(nom));
        return;
    }
    entree->trigger();
}

// Keys on the grid: hexadecimal digits in either case, now and then another letter or Escape.
void TestEndurance::GesteTaper()
{
    ++nComptes[QStringLiteral("taper")];
    sGeste = QStringLiteral("Taper");
    if (hasard->Pourcent(40)) {
        const auto [r, c] = ChoisitCellule();
        sGeste += QStringLiteral(" sur %1,%2").arg(r).arg(c);
        if (r > 0) {
            m.ligne = r;
            m.colonne = c;
            m.Decrit();
            m.Interrompt();
            m.ancre.reset();
        }
        Clique(r, c);
    }
    static const QString sChiffres = QStringLiteral("0123456789ABCDEFabcdef");
    const int nTouches = hasard->Entre(1, 8);
    for (int i = 0; i < nTouches; ++i) {
        const int n = hasard->Entre(0, 99);
        if (n < 6) {
            sGeste += QStringLiteral(" Échap");
            m.Interrompt();
            QTest::keyClick(form->grd, Qt::Key_Escape);
            continue;
        }
        const QChar c = n < 10 ? QChar(u'g') : sChiffres.at(hasard->Entre(0, int(sChiffres.size()) - 1));
        sGeste += u' ';
        sGeste += c;
        const std::optional<int> o = m.OffsetCourant();
        if (c != u'g' && o) {
            if (m.nDemi != *o) {
                m.ancre.reset();
                m.nDemi = *o;
                m.cDemi = c.toUpper();
            } else {
                const int v = QString(m.cDemi).toInt(nullptr, 16) * 16 + QString(c).toInt(nullptr, 16);
                m.nDemi = -1;
                m.Pas(*o, QByteArray(1, static_cast<char>(v)), true);
                m.Decrit();
                if (*o + 1 < m.Taille())
                    m.MontreOffset(*o + 1, true);
            }
        }
        QTest::keyClick(form->grd, c.toLatin1());
    }
}

void TestEndurance::GesteAnnuler()
{
    ++nComptes[QStringLiteral("annuler/rétablir")];
    const bool bRetablir = hasard->Pourcent(40);
    const int nFacon = hasard->Entre(0, 2);
    sGeste = (bRetablir ? QStringLiteral("Rétablir") : QStringLiteral("Annuler"))
        + (nFacon == 0 ? QStringLiteral(" par le menu") : QStringLiteral(" au clavier"));
    if (bRetablir ? m.PeutRetablir() : m.PeutAnnuler()) {
        ++nComptes[bRetablir ? QStringLiteral("rétablis") : QStringLiteral("annulés")];
        m.Interrompt();
        m.ancre.reset();
        m.MontreOffset(bRetablir ? m.Retablit() : m.Annule(), false);
    }
    if (nFacon == 0) {
        Commande(bRetablir ? "mnuGrilleRetablir" : "mnuGrilleAnnuler");
        return;
    }
    ActiveFenetre();
    if (!bRetablir)
        QTest::keyClick(form->grd, Qt::Key_Z, Qt::ControlModifier);
    else if (nFacon == 1)
        QTest::keyClick(form->grd, Qt::Key_Y, Qt::ControlModifier);
    else
        QTest::keyClick(form->grd, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}

void TestEndurance::GesteSelection()
{
    ++nComptes[QStringLiteral("sélection")];
    const int n = hasard->Entre(0, 99);
    if (n < 55) {
        static const std::vector<std::pair<Qt::Key, int>> tTouches = {
            {Qt::Key_Left, -1},   {Qt::Key_Right, 1},   {Qt::Key_Up, -16}, {Qt::Key_Down, 16},
            {Qt::Key_PageUp, -256}, {Qt::Key_PageDown, 256}, {Qt::Key_Home, 0}, {Qt::Key_End, 0}};
        sGeste = QStringLiteral("Maj+");
        const int nTouches = hasard->Entre(1, 4);
        for (int i = 0; i < nTouches; ++i) {
            const auto& [cle, nPas] = hasard->Parmi(tTouches);
            sGeste += QKeySequence(cle).toString() + u' ';
            if (const std::optional<int> o = m.OffsetCourant()) {
                const int debutLigne = *o - *o % 16;
                m.EtendSelection(cle == Qt::Key_Home ? debutLigne : cle == Qt::Key_End ? debutLigne + 15 : *o + nPas);
            }
            QTest::keyClick(form->grd, cle, Qt::ShiftModifier);
        }
    } else if (n < 85) {
        const auto [r, c] = ChoisitCellule();
        sGeste = QStringLiteral("Maj+clic %1,%2").arg(r).arg(c);
        if (r == 0)
            return;
        if (m.EstOctet(r, c))
            m.EtendSelection(m.Offset(r, c));
        QTest::mouseClick(form->grd->viewport(), Qt::LeftButton, Qt::ShiftModifier, Centre(r, c));
    } else {
        const bool bMenu = hasard->Pourcent(50);
        sGeste = bMenu ? QStringLiteral("Tout sélectionner") : QStringLiteral("Ctrl+A");
        if (m.Taille() > 0) {
            m.Interrompt();
            if (m.page >= 0) {
                m.ancre = 0;
                m.EtendSelection(m.Taille() - 1);
            }
        }
        if (bMenu) {
            Commande("mnuGrilleToutSelectionner");
        } else {
            ActiveFenetre();
            QTest::keyClick(form->grd, Qt::Key_A, Qt::ControlModifier);
        }
    }
}

namespace {

// The copies as a user reads them, written the plainest way.
QString CopieAttendue(const QByteArray& octets, int nForme)
{
    QStringList t;
    for (const char b : octets) {
        if (nForme == 0)
            t << QString::asprintf("%02X", quint8(b));
        else if (nForme == 1)
            t << QString(CarDuCode(quint8(b)));
        else
            t << QString::asprintf("0x%02X", quint8(b));
    }
    if (nForme == 0)
        return t.join(u' ');
    if (nForme == 1)
        return t.join(QString());
    QStringList tLignes;
    for (qsizetype i = 0; i < t.size(); i += 16)
        tLignes << t.mid(i, 16).join(QStringLiteral(", "));
    return QStringLiteral("{ ") + tLignes.join(QStringLiteral(",\n  ")) + QStringLiteral(" }");
}

} // namespace

void TestEndurance::GesteCopier()
{
    ++nComptes[QStringLiteral("copier")];
    const int nForme = hasard->Entre(0, 2);
    const bool bClavier = nForme == 0 && hasard->Pourcent(50);
    static const char* const tEntrees[] = {"mnuGrilleCopier", "mnuGrilleCopierTexte", "mnuGrilleCopierC"};
    sGeste = bClavier ? QStringLiteral("Ctrl+C") : QLatin1String(tEntrees[nForme]);
    const QString sAvant = QStringLiteral("rien de copié");
    QGuiApplication::clipboard()->setText(sAvant);
    QString sAttendu = sAvant;
    if (const auto plage = m.Plage()) {
        m.Interrompt();
        sAttendu = CopieAttendue(m.octets.mid(plage->first, plage->second), nForme);
        sGeste += QStringLiteral(" de %1 octets").arg(plage->second);
    }
    if (bClavier) {
        ActiveFenetre();
        QTest::keyClick(form->grd, Qt::Key_C, Qt::ControlModifier);
    } else {
        Commande(tEntrees[nForme]);
    }
    if (QGuiApplication::clipboard()->text() != sAttendu)
        Ecart(QStringLiteral("presse-papiers « %1 » au lieu de « %2 »")
                  .arg(QGuiApplication::clipboard()->text().left(60), sAttendu.left(60)));
}

void TestEndurance::GesteColler()
{
    ++nComptes[QStringLiteral("coller")];
    // Bytes written in one of the forms that the paste reads, or a text that it refuses.
    const QByteArray octets = OctetsAuHasard(hasard->Pourcent(10) ? hasard->Entre(200, 600) : hasard->Entre(1, 20));
    QString sTexte;
    bool bHexa = true;
    switch (hasard->Entre(0, 5)) {
    case 0: sTexte = CopieAttendue(octets, 0); break;
    case 1: sTexte = CopieAttendue(octets, 2); break;
    case 2: sTexte = QString::fromLatin1(octets.toHex()); break;
    case 3:
        for (const char b : octets)
            sTexte += QString::asprintf("\\x%02x", quint8(b));
        break;
    case 4: sTexte = CopieAttendue(octets, 0).replace(u' ', QStringLiteral(",\n")); break;
    default:
        bHexa = false;
        sTexte = hasard->Parmi(std::vector<QString>{QStringLiteral("bonjour"), QStringLiteral("4F 6"), QString(),
                                                    QStringLiteral("0x"), QStringLiteral("4F;6B")});
        break;
    }
    QGuiApplication::clipboard()->setText(sTexte);
    const bool bClavier = hasard->Pourcent(50);
    sGeste = QStringLiteral("Coller %1 « %2 »").arg(bClavier ? QStringLiteral("Ctrl+V") : QStringLiteral("menu"),
                                                      sTexte.left(20));
    if (const auto plage = m.Plage()) {
        m.Interrompt();
        if (!bHexa) {
            attendu.tErreurs << QStringLiteral("Le presse-papiers ne contient pas");
        } else if (octets.size() > m.Taille() - plage->first) {
            attendu.tErreurs << QStringLiteral("Le presse-papiers contient %1 octets").arg(octets.size());
        } else {
            ++nComptes[QStringLiteral("collés")];
            m.ancre.reset();
            m.Pas(plage->first, octets, false);
            m.MontreOffset(plage->first, false);
        }
    }
    if (bClavier) {
        ActiveFenetre();
        QTest::keyClick(form->grd, Qt::Key_V, Qt::ControlModifier);
    } else {
        Commande("mnuGrilleColler");
    }
}

void TestEndurance::Ecart(const QString& s)
{
    tEcarts << s;
}

// The inspector opened by its key, closed, or asked to go to the value of one of its
// integers, which the model works out from the document's bytes.
void TestEndurance::GesteInspecteur()
{
    ++nComptes[QStringLiteral("inspecteur")];
    Inspecteur* f = form->findChild<Inspecteur*>();
    if (!f || !f->isVisible() || hasard->Pourcent(10)) {
        sGeste = QStringLiteral("Ctrl+I");
        // A window key acts in the active window.
        ActiveFenetre();
        QTest::keyClick(form->grd, Qt::Key_I, Qt::ControlModifier);
        f = form->findChild<Inspecteur*>();
        if (!f || !f->isVisible())
            Ecart(QStringLiteral("Ctrl+I n'a pas montré l'inspecteur"));
    } else if (hasard->Pourcent(30)) {
        sGeste = QStringLiteral("ferme l'inspecteur");
        f->close();
    } else {
        // The integer rows: 8, 16, 32 and 64 bits, signed then unsigned; the bytes, whose
        // values most often lie in the document, half the time.
        const int ligne = hasard->Pourcent(50) ? hasard->Entre(0, 1) : hasard->Entre(2, 7);
        const int colonne = hasard->Entre(0, 1);
        const int nOctets = 1 << (ligne / 2);
        sGeste = QStringLiteral("Aller à cette valeur, %1 bits %2, %3")
                     .arg(8 * nOctets)
                     .arg(ligne % 2 ? QStringLiteral("non signé") : QStringLiteral("signé"))
                     .arg(colonne ? QStringLiteral("gros") : QStringLiteral("petit"));
        std::optional<quint64> valeur;
        const int o = m.EstOctet(m.ligne, m.colonne) ? m.Offset(m.ligne, m.colonne) : -1;
        if (o >= 0 && o + nOctets <= m.Taille()) {
            quint64 v = 0;
            for (int i = 0; i < nOctets; ++i)
                v = v << 8 | m.Octet(colonne ? o + i : o + nOctets - 1 - i);
            if (ligne % 2 || !(v >> (8 * nOctets - 1) & 1))
                valeur = v;
        }
        if (!valeur)
            ++nComptes[QStringLiteral("valeurs sans « Aller à »")];
        f->tbl->setCurrentIndex(f->tbl->model()->index(ligne, colonne));
        if (f->cmdAller->isEnabled() != valeur.has_value())
            Ecart(QStringLiteral("« Aller à cette valeur » %1").arg(f->cmdAller->isEnabled()));
        if (valeur && *valeur >= static_cast<quint64>(m.Taille())) {
            ++nComptes[QStringLiteral("valeurs hors du fichier")];
            attendu.tErreurs << QStringLiteral("Offset hors du fichier.");
        } else if (valeur) {
            ++nComptes[QStringLiteral("valeurs atteintes")];
            m.ChoisitPage(static_cast<int>(*valeur / 256));
            m.ligne = static_cast<int>(*valeur % 256 / 16) + 1;
            m.colonne = static_cast<int>(*valeur % 16) + 1;
            m.Decrit();
        }
        QTest::mouseClick(f->cmdAller, Qt::LeftButton);
    }
}

void TestEndurance::Verifie()
{
    VerifiePlateforme();
    VerifieDocument();
    VerifieGrille();
    VerifieEtiquette(form->lblOffset, m.sOffset, couleurs::Offset);
    VerifieEtiquette(form->lblAsc, m.sAsc, m.couleurAsc);
    VerifieEtiquette(form->lblCar, m.sCar, m.couleurCar);
    VerifieEtiquette(form->lblFichier, m.sFichier, couleurs::Texte);
    VerifieEtiquette(form->lblTaille, m.sTaille, couleurs::Texte);
    VerifieInspecteur();
    if (attendu.bDisque)
        VerifieDisque();
    if (!form->isVisible() || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        Ecart(QStringLiteral("fenêtre cachée, ou une fenêtre modale ou déroulante restée ouverte"));
}

void TestEndurance::VerifiePlateforme()
{
    PlateformeScriptee& p = *plateforme;
    if (p.messages.tQuestions != attendu.tQuestions)
        Ecart(QStringLiteral("questions : [%1] au lieu de [%2]")
                  .arg(p.messages.tQuestions.join(QStringLiteral(" / ")), attendu.tQuestions.join(QStringLiteral(" / "))));
    QStringList tDialogues;
    for (const ChoixFichierScripte::Appel& a : p.fichiers.tAppels)
        tDialogues << Dialogue(a.bEnregistrement, a.demande.sTitre, a.demande.sFiltre, a.demande.nFlags,
                               a.demande.sNomInitial);
    if (tDialogues != attendu.tDialogues)
        Ecart(QStringLiteral("dialogues de fichier : [%1] au lieu de [%2]")
                  .arg(tDialogues.join(u' '), attendu.tDialogues.join(u' ')));
    bool bErreurs = p.messages.tErreurs.size() == attendu.tErreurs.size();
    for (qsizetype i = 0; bErreurs && i < attendu.tErreurs.size(); ++i)
        bErreurs = p.messages.tErreurs.at(i).startsWith(attendu.tErreurs.at(i));
    if (!bErreurs)
        Ecart(QStringLiteral("erreurs : [%1] au lieu de [%2]")
                  .arg(p.messages.tErreurs.join(u' '), attendu.tErreurs.join(u' ')));
    if (p.saisie.tInvites != QStringList(attendu.nSaisies, sInvite))
        Ecart(
            QStringLiteral("boîtes de saisie : %1 au lieu de %2").arg(p.saisie.tInvites.size()).arg(attendu.nSaisies));
    if (nForm2Ouverts != attendu.nForm2)
        Ecart(QStringLiteral("Form2 ouvert %1 fois au lieu de %2").arg(nForm2Ouverts).arg(attendu.nForm2));
    nForm2Ouverts = 0;
    p.messages.tQuestions.clear();
    p.messages.tErreurs.clear();
    p.messages.tReponses.clear();
    p.fichiers.tAppels.clear();
    p.fichiers.tReponses.clear();
    p.saisie.tInvites.clear();
    p.saisie.tReponses.clear();
}

void TestEndurance::VerifieDocument()
{
    const TableauOctets& t = form->doc.tOctets;
    if (t.Taille() != m.Taille() || (m.Taille() > 0 && std::memcmp(t.Donnees(), m.octets.constData(), m.Taille()) != 0))
        Ecart(QStringLiteral("tOctets : %1 octets, autres que les %2 du modèle").arg(t.Taille()).arg(m.Taille()));
    const bool bMemes = form->doc.dicModifs.size() == m.modifs.size()
        && std::all_of(m.modifs.cbegin(), m.modifs.cend(),
                       [this](std::int32_t o) { return form->doc.dicModifs.contains(o); });
    if (!bMemes)
        Ecart(QStringLiteral("dicModifs : %1 offsets au lieu de %2").arg(form->doc.dicModifs.size()).arg(m.modifs.size()));
    const bool bMemeSelection = form->selection->Ancre().has_value() == m.ancre.has_value()
        && (!m.ancre
            || (form->PlageSelection()->debut == m.Plage()->first && form->PlageSelection()->n == m.Plage()->second));
    if (!bMemeSelection)
        Ecart(QStringLiteral("sélection %1 au lieu de %2")
                  .arg(form->selection->Ancre() ? QStringLiteral("%1+%2").arg(form->PlageSelection()->debut).arg(form->PlageSelection()->n) : QStringLiteral("aucune"),
                       m.ancre ? QStringLiteral("%1+%2").arg(m.Plage()->first).arg(m.Plage()->second) : QStringLiteral("aucune")));
    if (form->doc.bModifie() != m.bModifie)
        Ecart(QStringLiteral("bModifie %1").arg(form->doc.bModifie()));
    if (form->doc.sFichierEnreg != m.sFichierEnreg)
        Ecart(QStringLiteral("sFichierEnreg « %1 » au lieu de « %2 »").arg(form->doc.sFichierEnreg, m.sFichierEnreg));
    if (form->doc.sExtension != m.sExtension)
        Ecart(QStringLiteral("sExtension « %1 » au lieu de « %2 »").arg(form->doc.sExtension, m.sExtension));
    const QString sEntree =
        m.page < 0 ? QString() : Hexa(256 * m.page, 8) + QString(20, u' ') + QString::number(m.page);
    if (form->cbo->count() != m.nPages || form->cbo->ListIndex() != m.page || form->cbo->Text() != sEntree)
        Ecart(QStringLiteral("cbo : %1 entrées, %2 « %3 » au lieu de %4, %5")
                  .arg(form->cbo->count())
                  .arg(form->cbo->ListIndex())
                  .arg(form->cbo->Text())
                  .arg(m.nPages)
                  .arg(m.page));
}

void TestEndurance::VerifieGrille()
{
    const Grille* grd = form->grd;
    const int nLignes = m.Lignes();
    if (grd->Rows() != nLignes + 1) {
        Ecart(QStringLiteral("grd : %1 lignes au lieu de %2").arg(grd->Rows()).arg(nLignes + 1));
        return;
    }
    const QModelIndex courante = m.ligne > 0 ? grd->model()->index(m.ligne - 1, m.colonne) : QModelIndex();
    if (grd->Row() != m.ligne || grd->Col() != m.colonne || grd->currentIndex() != courante)
        Ecart(QStringLiteral("cellule courante %1,%2 (vue %3,%4) au lieu de %5,%6")
                  .arg(grd->Row())
                  .arg(grd->Col())
                  .arg(grd->currentIndex().row())
                  .arg(grd->currentIndex().column())
                  .arg(m.ligne)
                  .arg(m.colonne));
    const int nSelectionnees = int(grd->selectionModel()->selectedIndexes().size());
    if (nSelectionnees != m.CellulesSelectionnees())
        Ecart(QStringLiteral("%1 cellules sélectionnées au lieu de %2").arg(nSelectionnees).arg(m.CellulesSelectionnees()));
    if (courante.isValid()) {
        const QString sVue = courante.data().toString();
        const QString sVoulue = m.nDemi >= 0 && m.OffsetCourant() == m.nDemi ? QString(m.cDemi) + u'_'
                                                                               : grd->TexteCellule(m.ligne, m.colonne);
        if (sVue != sVoulue)
            Ecart(QStringLiteral("la cellule courante montre « %1 » au lieu de « %2 »").arg(sVue, sVoulue));
    }
    const auto cellule = [&](int r, int c, const QString& sTexte, std::uint32_t couleur) {
        if (grd->TexteCellule(r, c) != sTexte || grd->CouleurCellule(r, c) != couleur)
            Ecart(QStringLiteral("grd %1,%2 : « %3 » %4 au lieu de « %5 » %6")
                      .arg(r)
                      .arg(c)
                      .arg(grd->TexteCellule(r, c))
                      .arg(grd->CouleurCellule(r, c), 6, 16, QChar(u'0'))
                      .arg(sTexte)
                      .arg(couleur, 6, 16, QChar(u'0')));
    };
    cellule(0, 0, QStringLiteral("Offset"), couleurs::Texte);
    for (int c = 1; c <= 16; ++c)
        cellule(0, c, Hexa(c - 1, 1), couleurs::Texte);
    cellule(0, 17, QStringLiteral("Contenu"), couleurs::Texte);
    for (int r = 1; r <= nLignes; ++r) {
        cellule(r, 0, Hexa(m.Offset(r, 1), 8), couleurs::Offset);
        QString sCaracteres;
        for (int c = 1; c <= 16; ++c) {
            const int o = m.Offset(r, c);
            if (o < m.Taille()) {
                cellule(r, c, HexaOctet(m.Octet(o)), m.Couleur(o));
                sCaracteres += DonneCar(m.Octet(o));
            } else {
                cellule(r, c, QString(), couleurs::Texte);
            }
        }
        cellule(r, 17, sCaracteres, couleurs::Texte);
    }
}

// The inspector, while it shows, reads the bytes of the current cell: its offset, the byte,
// and the 16-bit integer in both orders.
void TestEndurance::VerifieInspecteur()
{
    const Inspecteur* f = form->findChild<Inspecteur*>();
    if (!f || !f->isVisible())
        return;
    const int o = m.EstOctet(m.ligne, m.colonne) ? m.Offset(m.ligne, m.colonne) : -1;
    const QString sTiret = QStringLiteral("—");
    const auto u16 = [&](bool bGros) {
        if (o < 0 || o + 1 >= m.Taille())
            return sTiret;
        return QString::number(bGros ? m.Octet(o) << 8 | m.Octet(o + 1) : m.Octet(o + 1) << 8 | m.Octet(o));
    };
    const QStringList tLus = {f->lblOffset->Caption(), f->tbl->model()->index(1, 0).data().toString(),
                              f->tbl->model()->index(3, 0).data().toString(),
                              f->tbl->model()->index(3, 1).data().toString()};
    const QStringList tVoulus = {m.sOffset, o < 0 ? sTiret : QString::number(m.Octet(o)), u16(false), u16(true)};
    if (tLus != tVoulus)
        Ecart(QStringLiteral("inspecteur : %1 au lieu de %2").arg(tLus.join(u' '), tVoulus.join(u' ')));
}

void TestEndurance::VerifieEtiquette(const Etiquette* l, const QString& sCaption, std::uint32_t couleur)
{
    if (l->Caption() != sCaption || l->ForeColor() != couleur)
        Ecart(QStringLiteral("%1 : « %2 » %3 au lieu de « %4 » %5")
                  .arg(l->objectName(), l->Caption())
                  .arg(l->ForeColor(), 6, 16, QChar(u'0'))
                  .arg(sCaption)
                  .arg(couleur, 6, 16, QChar(u'0')));
}

// After a save: every file holds what it should, and nothing else lies in the folder.
void TestEndurance::VerifieDisque()
{
    QStringList tAttendus;
    for (const auto& [sChemin, f] : disque) {
        if (!f.bExiste)
            continue;
        tAttendus << QFileInfo(sChemin).fileName();
        if (LitTout(sChemin) != f.contenu)
            Ecart(QFileInfo(sChemin).fileName() + QStringLiteral(" ne contient pas ce qui a été enregistré"));
        struct stat etat = {};
        if (f.bLectureSeule
            && (::stat(QFile::encodeName(sChemin).constData(), &etat) != 0 || (etat.st_mode & 07777) != 0444))
            Ecart(QFileInfo(sChemin).fileName() + QStringLiteral(" n'est plus en lecture seule"));
    }
    tAttendus.sort();
    QStringList tNoms =
        QDir(dossier.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    tNoms.sort();
    if (tNoms != tAttendus)
        Ecart(QStringLiteral("dossier : [%1] au lieu de [%2]").arg(tNoms.join(u' '), tAttendus.join(u' ')));
}

QTEST_MAIN(TestEndurance)
#include "test_endurance.moc"
