#include "platform/Apparence.h"

#include "platform/Couleurs.h"
#include "platform/Twips.h"

#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

QFont PoliceFixe()
{
    QFont police(QStringLiteral("Fixedsys"), 9);
    if (QFontInfo(police).family().compare(QStringLiteral("Fixedsys"), Qt::CaseInsensitive) == 0)
        return police;
    // DejaVu Sans Mono at 13 pixels advances 8 pixels a character over a 15-pixel line.
    police = QFont(QStringLiteral("DejaVu Sans Mono"));
    police.setPixelSize(13);
    police.setStyleHint(QFont::Monospace);
    police.setFixedPitch(true);
    return police;
}

QIcon IconeProgramme()
{
    QIcon icone;
    icone.addFile(QStringLiteral(":/icones/byteloupe-16.xpm"), QSize(16, 16));
    icone.addFile(QStringLiteral(":/icones/byteloupe-32.xpm"), QSize(32, 32));
    return icone;
}

void AppliqueFond(QWidget* fenetre)
{
    QPalette p = fenetre->palette();
    p.setColor(QPalette::Window, CouleurBGR(couleurs::Fond));
    p.setColor(QPalette::WindowText, CouleurBGR(couleurs::Texte));
    fenetre->setPalette(p);
    fenetre->setAutoFillBackground(true);
}

void AppliqueTexteDeChamp(QWidget* champ)
{
    QPalette p = champ->palette();
    for (const auto groupe : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(groupe, QPalette::Text, CouleurBGR(couleurs::Texte));
        p.setColor(groupe, QPalette::ButtonText, CouleurBGR(couleurs::Texte));
    }
    champ->setPalette(p);
}

QStyle* NouveauStyleDeCadre(QWidget* fenetre)
{
    // Qt's Windows style draws a frame as this etched line and leaves its inside alone.
    QStyle* style = QStyleFactory::create(QStringLiteral("Windows"));
    if (style)
        style->setParent(fenetre);
    return style;
}

QGroupBox* HabilleFenetreOutil(QDialog* fenetre, const QString& sNom, const QString& sTitre, QSize tailleTwips,
                               QRect cadreTwips)
{
    fenetre->setObjectName(sNom);
    fenetre->setWindowTitle(sTitre);
    fenetre->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowCloseButtonHint);
    fenetre->setWindowIcon(IconeProgramme());
    fenetre->setFixedSize(PixelsDeTwips(tailleTwips.width()), PixelsDeTwips(tailleTwips.height()));
    fenetre->setFont(PoliceFixe());
    AppliqueFond(fenetre);
    auto* cadre = new QGroupBox(fenetre);
    cadre->setObjectName(QStringLiteral("Frame1"));
    cadre->setGeometry(RectDeTwips(cadreTwips.x(), cadreTwips.y(), cadreTwips.width(), cadreTwips.height()));
    if (QStyle* style = NouveauStyleDeCadre(fenetre))
        cadre->setStyle(style);
    return cadre;
}
