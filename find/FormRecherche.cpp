#include "find/FormRecherche.h"

#include "document/Hote.h"
#include "platform/Apparence.h"
#include "platform/Accessibilite.h"
#include "platform/FlechesOptions.h"
#include "platform/LigneEtat.h"
#include "platform/TravailDeFond.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace {

constexpr int nLargeurClient = 8400;
constexpr int nHauteurClient = 2700;
// Enough for any pattern a user types, and it keeps the automaton within four words.
constexpr int nLongueurMax = 256;

template <typename Controle>
Controle* Nomme(Controle* controle, const char* nom, QRect geometrie)
{
    controle->setObjectName(QLatin1String(nom));
    controle->setGeometry(geometrie);
    return controle;
}

} // namespace

FormRecherche::FormRecherche(Hote& hote, QWidget* parent) : QDialog(parent), hote(hote)
{
    // Before any control: the status line reads as a notification (see LigneEtat).
    InstalleAccessibilite();
    ConstruitFenetre();
    RelieEvenements();
}

void FormRecherche::ConstruitFenetre()
{
    setObjectName(QStringLiteral("FormRecherche"));
    setWindowTitle(QStringLiteral("Rechercher"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(PixelsDeTwips(nLargeurClient), PixelsDeTwips(nHauteurClient));
    setFont(PoliceFixe());
    AppliqueFond(this);
    if (parentWidget())
        setWindowIcon(parentWidget()->windowIcon());
    ConstruitChamps();
    ConstruitBoutons();
    setTabOrder(txtMotif, optHexa);
    setTabOrder(optHexa, optTexte);
    setTabOrder(optTexte, chkCasse);
    setTabOrder(chkCasse, cmdSuivant);
    setTabOrder(cmdSuivant, cmdPrecedent);
    setTabOrder(cmdPrecedent, cmdCompter);
    setTabOrder(cmdCompter, cmdFermer);
    txtMotif->setFocus();
}

void FormRecherche::ConstruitChamps()
{
    lblMotif = Nomme(new QLabel(QStringLiteral("Rechercher :"), this), "lblMotif", RectDeTwips(120, 195, 1500, 255));
    txtMotif = Nomme(new QLineEdit(this), "txtMotif", RectDeTwips(1680, 150, 4200, 345));
    txtMotif->setMaxLength(nLongueurMax);
    AppliqueTexteDeChamp(txtMotif);
    lblMotif->setBuddy(txtMotif);
    txtMotif->setAccessibleName(QStringLiteral("Rechercher"));
    fraType = Nomme(new QGroupBox(QStringLiteral("Motif"), this), "fraType", RectDeTwips(120, 660, 5760, 1200));
    if (QStyle* style = NouveauStyleDeCadre(this))
        fraType->setStyle(style);
    optHexa = Nomme(new QRadioButton(QStringLiteral("Hexadécimal"), fraType), "optHexa", RectDeTwips(180, 330, 2400, 285));
    optTexte = Nomme(new QRadioButton(QStringLiteral("Texte"), fraType), "optTexte", RectDeTwips(180, 750, 1500, 285));
    chkCasse = Nomme(new QCheckBox(QStringLiteral("Respecter la casse"), fraType), "chkCasse",
                     RectDeTwips(2520, 750, 3000, 285));
    optHexa->setChecked(true);
    chkCasse->setEnabled(false);
    new FlechesOptions({optHexa, optTexte}, this);
    // Two lines: the longest text, a wrap and a match, runs past one.
    lblEtat = Nomme(new LigneEtat(this), "lblEtat", RectDeTwips(120, 2010, 8160, 510));
}

void FormRecherche::ConstruitBoutons()
{
    const auto bouton = [this](const char* nom, const QString& sCaption, int y) {
        auto* b = Nomme(new QPushButton(sCaption, this), nom, RectDeTwips(6120, y, 2160, 375));
        b->setAutoDefault(false);
        return b;
    };
    cmdSuivant = bouton("cmdSuivant", QStringLiteral("Suivant"), 150);
    cmdPrecedent = bouton("cmdPrecedent", QStringLiteral("Précédent"), 600);
    cmdCompter = bouton("cmdCompter", QStringLiteral("Compter"), 1050);
    cmdFermer = bouton("cmdFermer", QStringLiteral("Fermer"), 1500);
    // Entrée in the field searches forward.
    cmdSuivant->setDefault(true);
}

void FormRecherche::RelieEvenements()
{
    connect(optTexte, &QRadioButton::toggled, chkCasse, &QCheckBox::setEnabled);
    connect(cmdSuivant, &QPushButton::clicked, this, [this] { Cherche(Sens::Suivant); });
    connect(cmdPrecedent, &QPushButton::clicked, this, [this] { Cherche(Sens::Precedent); });
    connect(cmdCompter, &QPushButton::clicked, this, &FormRecherche::Compte);
    connect(cmdFermer, &QPushButton::clicked, this, &QDialog::close);
    // The main window's keys work here too.
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
            [this] { Cherche(Sens::Suivant); });
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this), &QShortcut::activated, this,
            [this] { Cherche(Sens::Precedent); });
}

bool FormRecherche::AUnMotif() const
{
    return !txtMotif->text().trimmed().isEmpty();
}

std::optional<Motif> FormRecherche::LitMotif()
{
    const LectureMotif lecture = optHexa->isChecked() ? LitMotifHexa(txtMotif->text())
                                                      : LitMotifTexte(txtMotif->text(), chkCasse->isChecked());
    if (!lecture.Lu()) {
        AfficheEtat(lecture.sRaison);
        return std::nullopt;
    }
    return lecture.motif;
}

bool FormRecherche::Execute(const std::function<void(const ControleBalayage&)>& balayage)
{
    QWidget* parent = isVisible() ? static_cast<QWidget*>(this) : parentWidget();
    const auto nTaille = std::int64_t(hote.Octets().size());
    return ExecuteEnFond(parent, QStringLiteral("Recherche…"), nDelaiProgression, nTaille,
                         [&](const std::atomic<bool>& arret, std::atomic<std::int64_t>& faits) {
                             balayage(ControleBalayage{&arret, &faits, ralenti});
                         });
}

bool FormRecherche::Cherche(Sens sens)
{
    const std::optional<Motif> motif = LitMotif();
    if (!motif)
        return false;
    const std::span<const std::uint8_t> octets = hote.Octets();
    const std::optional<std::int32_t> nCourant = hote.OffsetCourant();
    Occurrence occurrence;
    const bool bFini = Execute([&](const ControleBalayage& controle) {
        const Chercheur chercheur(*motif, octets);
        occurrence = CherchePuisReprend(chercheur, std::int64_t(octets.size()), nCourant, sens, controle);
    });
    // A cancelled search leaves everything as it was.
    if (!bFini || occurrence.fin == Chercheur::Fin::Arrete)
        return true;
    if (occurrence.fin == Chercheur::Fin::Trouve)
        hote.Selectionne({std::int32_t(occurrence.nOffset), std::int32_t(motif->size())});
    AfficheEtat(MessageOccurrence(occurrence, sens));
    return true;
}

void FormRecherche::Compte()
{
    const std::optional<Motif> motif = LitMotif();
    if (!motif)
        return;
    const std::span<const std::uint8_t> octets = hote.Octets();
    std::optional<std::int64_t> nCompte;
    const bool bFini = Execute([&](const ControleBalayage& controle) {
        nCompte = Chercheur(*motif, octets).Compte(controle);
    });
    if (bFini && nCompte)
        AfficheEtat(MessageCompte(*nCompte));
}

void FormRecherche::AfficheEtat(const QString& s)
{
    lblEtat->Annonce(s);
}
