#include "app/Form1.h"

#include "checksum/FenetreSommes.h"
#include "document/FenetreOutil.h"
#include "edit/FrappeGrille.h"
#include "files/Depot.h"
#include "files/Fermeture.h"
#include "files/Ouverture.h"
#include "find/CommandesRecherche.h"
#include "inspect/Inspecteur.h"
#include "overview/VueEnsemble.h"
#include "platform/Accessibilite.h"
#include "platform/Apparence.h"
#include "platform/Calculatrices.h"
#include "platform/Centrage.h"
#include "platform/Couleurs.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "platform/MenuGrille.h"
#include "platform/Twips.h"
#include "strings/FenetreChaines.h"
#include "view/ModelePages.h"
#include "view/Selection.h"
#include "view/VuePage.h"

#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>

namespace {

constexpr int nLargeurClient = 11535;
constexpr int nHauteurClient = 5955;

QGroupBox* NouveauCadre(const char* nom, QRect geometrie, QWidget* parent, QStyle* style)
{
    auto* cadre = new QGroupBox(parent);
    cadre->setObjectName(QLatin1String(nom));
    cadre->setGeometry(geometrie);
    if (style)
        cadre->setStyle(style);
    return cadre;
}

Etiquette* NouvelleEtiquette(const char* nom, const QString& sCaption, int x, int y, QWidget* parent,
                             std::uint32_t couleur = couleurs::Texte)
{
    auto* etiquette = new Etiquette(sCaption, parent);
    etiquette->setObjectName(QLatin1String(nom));
    etiquette->move(PixelsDeTwips(x), PixelsDeTwips(y));
    etiquette->setForeColor(couleur);
    return etiquette;
}

QAction* NouvelleCommande(QMenu* menu, const char* nom, const QString& sCaption)
{
    QAction* action = menu->addAction(sCaption);
    action->setObjectName(QLatin1String(nom));
    return action;
}

QAction* NouveauSeparateur(QMenu* menu, const char* nom)
{
    QAction* separateur = menu->addSeparator();
    separateur->setObjectName(QLatin1String(nom));
    return separateur;
}

} // namespace

Form1::Form1(const Plateforme& plateforme, QWidget* parent)
    : QMainWindow(parent), cdg(plateforme.fichiers, this), plateforme(plateforme)
{
    // First: Qt keeps the first accessible interface made for a control, and building the
    // controls may already ask for one.
    InstalleAccessibilite();
    ConstruitFenetre();
    ConstruitMenuFichier();
    ConstruitMenuOutils();
    ConstruitObjets();
    ConstruitMenuGrille();
    FixeTailleEtCentre();
    RelieEvenements();
    Form_Load();
}

void Form1::ConstruitFenetre()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Byteloupe"));
    setWindowIcon(IconeProgramme());
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                    | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
                   & ~Qt::WindowMaximizeButtonHint);
    AppliqueFond(this);
    // A file dropped from a file manager opens (files/Depot.cpp).
    setAcceptDrops(true);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(PixelsDeTwips(nLargeurClient), PixelsDeTwips(nHauteurClient));
    client->setFont(PoliceFixe());
    setCentralWidget(client);
    styleCadres = NouveauStyleDeCadre(this);
    ConstruitPanneauPage();
    ConstruitPanneauValeur();
    ConstruitPanneauFichier();
    ConstruitPanneauGrille();
    NommePourLecteurs();
    setTabOrder(grd, cbo);
    grd->setFocus();
}

void Form1::ConstruitPanneauPage()
{
    Frame3 = NouveauCadre("Frame3", RectDeTwips(60, 0, 4155, 915), centralWidget(), styleCadres);
    Label8 = NouvelleEtiquette("Label8", QStringLiteral("Offset de la grille"), 120, 240, Frame3);
    pages = new ModelePages(this);
    cbo = new ListeDeroulante(Frame3);
    cbo->setObjectName(QStringLiteral("cbo"));
    cbo->setModel(pages);
    cbo->setRecherche([this](const QString& sTape) { return pages->PageCommencantPar(sTape); });
    cbo->setGeometry(RectDeTwips(2640, 180, 1395, 345));
    QPalette p = cbo->palette();
    p.setColor(QPalette::Text, CouleurBGR(couleurs::Offset));
    p.setColor(QPalette::ButtonText, CouleurBGR(couleurs::Offset));
    cbo->setPalette(p);
    Label6 = NouvelleEtiquette("Label6", QStringLiteral("Offset de la cellule"), 120, 540, Frame3);
    lblOffset = NouvelleEtiquette("lblOffset", QString(), 2700, 540, Frame3, couleurs::Offset);
}

void Form1::ConstruitPanneauValeur()
{
    Frame4 = NouveauCadre("Frame4", RectDeTwips(4320, 0, 2235, 915), centralWidget(), styleCadres);
    Label4 = NouvelleEtiquette("Label4", QStringLiteral("Valeur Ascii"), 120, 240, Frame4);
    lblAsc = NouvelleEtiquette("lblAsc", QString(), 1740, 240, Frame4);
    Label5 = NouvelleEtiquette("Label5", QStringLiteral("Caractère"), 120, 540, Frame4);
    lblCar = NouvelleEtiquette("lblCar", QString(), 1740, 540, Frame4);
}

void Form1::ConstruitPanneauFichier()
{
    Frame2 = NouveauCadre("Frame2", RectDeTwips(6660, 0, 4815, 915), centralWidget(), styleCadres);
    Label1 = NouvelleEtiquette("Label1", QStringLiteral("Fichier"), 120, 240, Frame2);
    lblFichier = NouvelleEtiquette("lblFichier", QString(), 1140, 240, Frame2);
    Label2 = NouvelleEtiquette("Label2", QStringLiteral("Taille"), 120, 540, Frame2);
    lblTaille = NouvelleEtiquette("lblTaille", QString(), 1140, 540, Frame2);
}

void Form1::ConstruitPanneauGrille()
{
    Frame1 = NouveauCadre("Frame1", RectDeTwips(60, 900, 11415, 4995), centralWidget(), styleCadres);
    grd = new Grille(Frame1);
    grd->setObjectName(QStringLiteral("grd"));
    grd->setGeometry(RectDeTwips(120, 240, 11175, 4615));
}

void Form1::NommePourLecteurs()
{
    // A screen reader announces each value with its caption, and the list by its own.
    Label8->setBuddy(cbo);
    lblOffset->setLegende(Label6);
    lblAsc->setLegende(Label4);
    lblCar->setLegende(Label5);
    lblFichier->setLegende(Label1);
    lblTaille->setLegende(Label2);
    grd->setAccessibleName(QStringLiteral("Octets de la page"));
}

void Form1::ConstruitMenuFichier()
{
    mnuFichier = menuBar()->addMenu(QStringLiteral("Fichier"));
    mnuFichier->setObjectName(QStringLiteral("mnuFichier"));
    mnuOuvrir = NouvelleCommande(mnuFichier, "mnuOuvrir", QStringLiteral("Ouvrir..."));
    mnuEnregistrer = NouvelleCommande(mnuFichier, "mnuEnregistrer", QStringLiteral("Enregistrer"));
    mnuSep = NouveauSeparateur(mnuFichier, "mnuSep");
    mnuQuitter = NouvelleCommande(mnuFichier, "mnuQuitter", QStringLiteral("Quitter"));
}

void Form1::ConstruitMenuOutils()
{
    mnuOutils = menuBar()->addMenu(QStringLiteral("Outils"));
    mnuOutils->setObjectName(QStringLiteral("mnuOutils"));
    mnuModifier = NouvelleCommande(mnuOutils, "mnuModifier", QStringLiteral("Modifier la valeur"));
    mnuGoto = NouvelleCommande(mnuOutils, "mnuGoto", QStringLiteral("Aller à..."));
    mnuSep2 = NouveauSeparateur(mnuOutils, "mnuSep2");
    mnuCalc = NouvelleCommande(mnuOutils, "mnuCalc", QStringLiteral("Calculatrice"));
}

void Form1::FixeTailleEtCentre()
{
    setFixedSize(PixelsDeTwips(nLargeurClient), PixelsDeTwips(nHauteurClient) + menuBar()->sizeHint().height());
    CentreSurEcran(*this);
}

void Form1::RelieEvenements()
{
    connect(mnuOuvrir, &QAction::triggered, this, &Form1::OuvreFichier);
    connect(mnuEnregistrer, &QAction::triggered, this, &Form1::Enregistre);
    connect(mnuQuitter, &QAction::triggered, this, &Form1::Quitte);
    connect(mnuModifier, &QAction::triggered, this, &Form1::ModifieValeur);
    connect(mnuGoto, &QAction::triggered, this, &Form1::VaAOffset);
    connect(mnuCalc, &QAction::triggered, this, &Form1::LanceCalculatrice);
    connect(grd, &Grille::Click, vue, &VuePage::AfficheCellule);
    connect(grd, &Grille::SelChange, vue, &VuePage::AfficheCellule);
    connect(grd, &Grille::DblClick, this, &Form1::ModifieValeur);
    connect(grd, &Grille::KeyUp, this, &Form1::GrilleToucheRelachee);
    selection->Relie();
    frappe->Relie(cbo, {mnuFichier, mnuOutils});
    fermeture->RelieFinDeSession();
    vue->SuitDocument();
}

void Form1::Form_Load()
{
    grd->setRow(0);
    grd->setCol(0);
    grd->setText(QStringLiteral("Offset"));
    grd->setColWidth(0, 1200);
    grd->setColAlignment(0, 1);
    for (int i = 0; i <= 15; ++i) {
        grd->setCol(i + 1);
        grd->setColAlignment(i + 1, 4);
        grd->setColWidth(i + 1, 500);
        grd->setText(QString::number(i, 16).toUpper());
    }
    grd->setCol(17);
    grd->setColWidth(17, 2050);
    grd->setColAlignment(17, 1);
    grd->setText(QStringLiteral("Contenu"));
}

void Form1::GrilleToucheRelachee(int codeTouche, int /*etatMaj*/)
{
    // The edit starts on the release of Enter, whatever Shift, Ctrl or Alt hold.
    if (codeTouche == 13)
        ModifieValeur();
}

void Form1::LanceCalculatrice()
{
    for (const QString& sNom : Calculatrices()) {
        const QString sChemin = plateforme.lanceur.Cherche(sNom);
        if (!sChemin.isEmpty() && plateforme.lanceur.Lance(sChemin))
            return;
    }
}

void Form1::Quitte()
{
    close();
}
