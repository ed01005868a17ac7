/*
 * Builds the overview dialog: the framed picture, its legend, the blocks' table, the state line,
 * the progress bar and the cancel button. The constructor makes the model and the background task
 * first, because the table needs the model, then lays out the widgets and lastly connects the
 * signals. That order must stay, since RelieEvenements connects to widgets that ConstruitFenetre
 * creates. Nothing is computed here: the window starts idle and the work begins as it shows.
 */
#include "overview/VueEnsemble.h"

#include "overview/CouleursBlocs.h"
#include "overview/ModeleBlocs.h"
#include "platform/Apparence.h"
#include "platform/Couleurs.h"
#include "platform/Etiquette.h"
#include "platform/TacheDeFond.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

// The layout is in pixels, as the picture is: a square of 256 pixels and its border,
// the legend and the blocks' table beside it, the progress under both.
namespace {

constexpr int nXDroite = 280;
constexpr int nHauteurLigne = 17;

// With a one-pixel pen drawRect covers one pixel more than the size given, so 11 outlines columns
// and rows 0 to 11 of the 12.
QPixmap Echantillon(const QColor& couleur)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(couleur);
    QPainter p(&pixmap);
    p.setPen(CouleurBGR(couleurs::Texte));
    p.drawRect(0, 0, 11, 11);
    return pixmap;
}

} // namespace

VueEnsemble::VueEnsemble(Hote& hote, QWidget* parent)
    : QDialog(parent), hote(hote), modele(new ModeleBlocs(this)), tache(new TacheDeFond(this))
{
    ConstruitFenetre();
    RelieEvenements();
}

VueEnsemble::~VueEnsemble()
{
    // The end of the work writes to this object's members, so it is cancelled while they exist.
    // The task, a child, is deleted only later, by the base class.
    tache->Annule();
}

void VueEnsemble::ConstruitFenetre()
{
    setObjectName(QStringLiteral("VueEnsemble"));
    setWindowTitle(QStringLiteral("Vue d'ensemble"));
    // CustomizeWindowHint drops the default decorations, leaving those listed: no minimise or
    // maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(IconeProgramme());
    setFixedSize(640, 340);
    setFont(PoliceFixe());
    AppliqueFond(this);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(4, 2, 632, 334);
    // A null style leaves the frame with the one it has; setStyle takes no ownership.
    if (QStyle* style = NouveauStyleDeCadre(this))
        Frame1->setStyle(style);
    picCarte = new ImageBlocs(Frame1);
    picCarte->setObjectName(QStringLiteral("picCarte"));
    picCarte->setAccessibleName(QStringLiteral("Image du document"));
    picCarte->setGeometry(8, 16, nPixelsImage + 2, nPixelsImage + 2);
    ConstruitLegende();
    ConstruitTableau();
    lblEtat = new Etiquette(QString(), Frame1);
    lblEtat->setObjectName(QStringLiteral("lblEtat"));
    lblEtat->move(nXDroite, 160);
    barProgression = new QProgressBar(Frame1);
    barProgression->setObjectName(QStringLiteral("barProgression"));
    barProgression->setAccessibleName(QStringLiteral("Progression du calcul"));
    barProgression->setGeometry(8, 296, 512, 22);
    // Thousandths, not bytes: the progress handler scales 64-bit counts to this range, so 3 bytes
    // done of 4 give 750.
    barProgression->setRange(0, 1000);
    barProgression->setValue(0);
    barProgression->setTextVisible(false);
    cmdAnnuler = new QPushButton(QStringLiteral("Annuler"), Frame1);
    cmdAnnuler->setObjectName(QStringLiteral("cmdAnnuler"));
    cmdAnnuler->setGeometry(530, 294, 94, 26);
    // Enabled only while work runs: Lance turns it on, Affiche and the cancelling paths turn it
    // off.
    cmdAnnuler->setEnabled(false);
    // A dialog's buttons are auto-default otherwise, and Enter could press this one.
    cmdAnnuler->setAutoDefault(false);
    setTabOrder(tblBlocs, picCarte);
    setTabOrder(picCarte, cmdAnnuler);
    tblBlocs->setFocus();
}

void VueEnsemble::ConstruitLegende()
{
    const GenreBloc tGenres[] = {GenreBloc::Zeros, GenreBloc::FF, GenreBloc::Texte, GenreBloc::Entropie,
                                 GenreBloc::Autre};
    // The five rows start at 16, 33, 50, 67 and 84. The loop leaves y at 101, which puts the two
    // notes at 105 and 122, above the state line at 160; one more kind would push them down by 17.
    int y = 16;
    for (const GenreBloc genre : tGenres) {
        auto* echantillon = new QLabel(Frame1);
        echantillon->setPixmap(Echantillon(CouleurDeGenre(genre)));
        echantillon->setGeometry(nXDroite, y + 2, 12, 12);
        const QString sTexte = genre == GenreBloc::Entropie ? QStringLiteral("Entropie haute (compressé, chiffré)")
                                                            : NomGenre(genre);
        (new Etiquette(sTexte, Frame1))->move(nXDroite + 20, y);
        y += nHauteurLigne;
    }
    (new Etiquette(QStringLiteral("Plus foncé : entropie plus haute"), Frame1))->move(nXDroite, y + 4);
    (new Etiquette(QStringLiteral("Encadré : la page affichée"), Frame1))->move(nXDroite, y + 4 + nHauteurLigne);
}

void VueEnsemble::ConstruitTableau()
{
    tblBlocs = new QTableView(Frame1);
    tblBlocs->setObjectName(QStringLiteral("tblBlocs"));
    tblBlocs->setAccessibleName(QStringLiteral("Blocs du document"));
    // Set before the columns are sized, as the header has no sections without a model, and before
    // RelieEvenements, which connects to the selection model created here.
    tblBlocs->setModel(modele);
    // Its header and five whole rows.
    tblBlocs->setGeometry(nXDroite, 182, 344, nHauteurLigne + 2 + 5 * nHauteurLigne + 4);
    tblBlocs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblBlocs->setSelectionMode(QAbstractItemView::SingleSelection);
    tblBlocs->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab then leaves the table for the picture instead of walking through the cells.
    tblBlocs->setTabKeyNavigation(false);
    tblBlocs->setWordWrap(false);
    tblBlocs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tblBlocs->verticalHeader()->hide();
    tblBlocs->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tblBlocs->verticalHeader()->setDefaultSectionSize(nHauteurLigne);
    QHeaderView* entete = tblBlocs->horizontalHeader();
    entete->setSectionsClickable(false);
    entete->setSectionsMovable(false);
    entete->setHighlightSections(false);
    // The table's height counts these same 19 pixels: 19 + 5 * 17 + 4 = 108. Change both together,
    // or the last row is cut.
    entete->setFixedHeight(nHauteurLigne + 2);
    entete->resizeSection(ModeleBlocs::Offset, 84);
    entete->resizeSection(ModeleBlocs::Genre, 132);
    entete->setStretchLastSection(true);
    QPalette p = tblBlocs->palette();
    p.setColor(QPalette::Base, CouleurBGR(couleurs::Blanc));
    p.setColor(QPalette::Text, CouleurBGR(couleurs::Texte));
    // Both groups are set so that the selected row keeps its colours while another window is
    // active.
    for (const auto groupe : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(groupe, QPalette::Highlight, CouleurBGR(couleurs::Selection));
        p.setColor(groupe, QPalette::HighlightedText, CouleurBGR(couleurs::Texte));
    }
    tblBlocs->setPalette(p);
}
