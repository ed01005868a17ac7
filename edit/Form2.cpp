#include "edit/Form2.h"

#include "platform/Apparence.h"
#include "document/ValeursHexa.h"
#include "platform/Centrage.h"
#include "platform/Couleurs.h"
#include "platform/FlechesOptions.h"
#include "platform/ListeDeroulante.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QValidator>

#include <algorithm>

namespace {

constexpr int nLargeurClient = 3075;
constexpr int nHauteurClient = 1830;
constexpr char16_t cBraille = 0x2800;

// DEL and the five codes that Windows-1252 leaves unassigned have a control character
// for their character, which would leave the box looking empty. The box shows them as
// the Braille pattern of their bits (U+2800 + code), a character of no other code, and
// reads that pattern back as the code.
bool EstCaractereDeControle(int code)
{
    return code >= 32 && code <= 255 && CarDuCode(static_cast<std::uint8_t>(code)).category() == QChar::Other_Control;
}

QString CarDeLaCase(int v)
{
    if (EstCaractereDeControle(v))
        return QString(QChar(char16_t(cBraille + v)));
    return QString(CarDuCode(static_cast<std::uint8_t>(v)));
}

int CodeDeLaCase(QChar c)
{
    const int nMotif = c.unicode() - cBraille;
    if (EstCaractereDeControle(nMotif))
        return nMotif;
    return CodeDuCar(c);
}

// A character with no code in the code page is refused as it is typed or pasted, so the
// box keeps its previous character and the three fields keep agreeing.
class ValidateurCaractere : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& s, int&) const override
    {
        return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return CodeDeLaCase(c) >= 0; }) ? Acceptable
                                                                                                : Invalid;
    }
};

QRadioButton* NouvelleOption(const char* nom, const QString& sCaption, QRect geometrie, QWidget* parent)
{
    auto* option = new QRadioButton(sCaption, parent);
    option->setObjectName(QLatin1String(nom));
    option->setGeometry(geometrie);
    return option;
}

ListeDeroulante* NouvelleListe(const char* nom, QRect geometrie, QWidget* parent)
{
    auto* liste = new ListeDeroulante(parent);
    liste->setObjectName(QLatin1String(nom));
    liste->setGeometry(geometrie);
    AppliqueTexteDeChamp(liste);
    // Typing "4F" or "79" picks that entry, as in any list; 256 entries are read at once.
    liste->setRecherche([liste](const QString& sTape) { return liste->findText(sTape, Qt::MatchStartsWith); });
    return liste;
}

} // namespace

Form2::Form2(std::uint8_t bAncien, const QIcon& icone) : QDialog(nullptr)
{
    ConstruitFenetre();
    RelieEvenements();
    Form_Load(bAncien, icone);
}

void Form2::ConstruitFenetre()
{
    setObjectName(QStringLiteral("Form2"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(PixelsDeTwips(nLargeurClient), PixelsDeTwips(nHauteurClient));
    setFont(PoliceFixe());
    AppliqueFond(this);
    Frame1 = new QGroupBox(QStringLiteral("Nouvelle valeur"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(RectDeTwips(60, 60, 2955, 1695));
    if (QStyle* style = NouveauStyleDeCadre(this))
        Frame1->setStyle(style);
    ConstruitChamps();
    setTabOrder(cboHex, optHex);
    setTabOrder(optHex, optAsc);
    setTabOrder(optAsc, optCar);
    setTabOrder(optCar, cboAsc);
    setTabOrder(cboAsc, txtCar);
    cboHex->setFocus();
    CentreSurEcran(*this);
}

void Form2::ConstruitChamps()
{
    optHex = NouvelleOption("optHex", QStringLiteral("Hexa"), RectDeTwips(180, 420, 795, 255), Frame1);
    optAsc = NouvelleOption("optAsc", QStringLiteral("Ascii"), RectDeTwips(180, 840, 915, 315), Frame1);
    optCar = NouvelleOption("optCar", QStringLiteral("Caractère"), RectDeTwips(180, 1260, 1455, 255), Frame1);
    optHex->setChecked(true);
    cboHex = NouvelleListe("cboHex", RectDeTwips(1800, 360, 1035, 345), Frame1);
    cboAsc = NouvelleListe("cboAsc", RectDeTwips(1800, 780, 1035, 345), Frame1);
    cboAsc->setEnabled(false);
    txtCar = new QLineEdit(Frame1);
    txtCar->setObjectName(QStringLiteral("txtCar"));
    txtCar->setGeometry(RectDeTwips(1800, 1200, 1035, 345));
    txtCar->setMaxLength(1);
    txtCar->setValidator(new ValidateurCaractere(txtCar));
    txtCar->setEnabled(false);
    AppliqueTexteDeChamp(txtCar);
    // Screen readers name each field after its option: an option button cannot be a
    // label's buddy, and the text box would otherwise take the frame's caption.
    cboHex->setAccessibleName(optHex->text());
    cboAsc->setAccessibleName(optAsc->text());
    txtCar->setAccessibleName(optCar->text());
}

void Form2::RelieEvenements()
{
    connect(cboHex, &ListeDeroulante::Click, this, &Form2::cboHex_Click);
    connect(cboAsc, &ListeDeroulante::Click, this, &Form2::cboAsc_Click);
    connect(txtCar, &QLineEdit::textChanged, this, &Form2::txtCar_Change);
    const auto relieOption = [this](QRadioButton* option, void (Form2::*etape)()) {
        connect(option, &QRadioButton::toggled, this, [this, etape](bool bChoisie) {
            if (bChoisie)
                (this->*etape)();
        });
    };
    relieOption(optHex, &Form2::optHex_Click);
    relieOption(optAsc, &Form2::optAsc_Click);
    relieOption(optCar, &Form2::optCar_Click);
    new FlechesOptions({optHex, optAsc, optCar}, this);
}

void Form2::Form_Load(std::uint8_t bAncien, const QIcon& icone)
{
    setWindowIcon(icone);
    {
        // Appending to an empty list would select its first entry: both start with none.
        const QSignalBlocker bloqueHex(cboHex);
        const QSignalBlocker bloqueAsc(cboAsc);
        for (int i = 0; i <= 255; ++i) {
            cboHex->addItem(HexaFixe(i, 2));
            cboAsc->addItem(QString::number(i));
        }
        cboHex->setListIndex(-1);
        cboAsc->setListIndex(-1);
    }
    cboHex->setText(HexaOctet(bAncien));
}

void Form2::cboHex_Click()
{
    if (!optHex->isChecked())
        return;
    const std::int32_t v = HexaEnLong(cboHex->Text());
    cboAsc->setText(QString::number(v));
    txtCar->setText(cboAsc->Text().toInt() < 32 ? QStringLiteral(".") : CarDeLaCase(v));
}

void Form2::cboAsc_Click()
{
    if (!optAsc->isChecked())
        return;
    const int v = cboAsc->Text().toInt();
    cboHex->setText(HexaFixe(v, 2));
    txtCar->setText(DonneCar(static_cast<std::uint8_t>(v)));
}

void Form2::txtCar_Change()
{
    if (!optCar->isChecked())
        return;
    const QString sCar = txtCar->text();
    if (sCar.isEmpty()) {
        // An empty box stands for 0.
        cboAsc->setText(QStringLiteral("0"));
        cboHex->setText(QStringLiteral("00"));
        return;
    }
    const int c = CodeDeLaCase(sCar.at(0));
    cboAsc->setText(QString::number(c));
    cboHex->setText(HexaFixe(c, 2));
}

void Form2::optHex_Click()
{
    ActiveChamps(true, false, false);
    cboHex->setFocus();
}

void Form2::optAsc_Click()
{
    ActiveChamps(false, false, true);
    cboAsc->setFocus();
}

void Form2::optCar_Click()
{
    ActiveChamps(false, true, false);
    txtCar->setFocus();
    // A typed character then replaces the one shown.
    txtCar->setSelection(0, txtCar->text().size());
}

void Form2::ActiveChamps(bool bHex, bool bCar, bool bAsc)
{
    cboHex->setEnabled(bHex);
    txtCar->setEnabled(bCar);
    cboAsc->setEnabled(bAsc);
}

void Form2::done(int resultat)
{
    // Every ending of the dialog, its close command included, comes through here.
    sReponse = cboHex->Text();
    QDialog::done(resultat);
}

void Form2::keyPressEvent(QKeyEvent* e)
{
    // The dialog has no cancel key: Escape would otherwise end it.
    if (e->matches(QKeySequence::Cancel)) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
