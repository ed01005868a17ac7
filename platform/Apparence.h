#pragma once

#include <QFont>
#include <QIcon>
#include <QLatin1String>
#include <QRect>

class QDialog;
class QGroupBox;
class QSize;
class QStyle;
class QWidget;

// "Fixedsys" 9 pt where the system has it, else a fixed-pitch font of the same
// 8 x 15 pixel character cell, on which the window's layout is drawn.
QFont PoliceFixe();

// The program's icon, at 16 x 16 and 32 x 32.
QIcon IconeProgramme();

// The light grey background of the program's windows, frames and labels.
void AppliqueFond(QWidget* fenetre);

// The dark grey text of the program's fields; disabled, they keep the toolkit's greyed look.
void AppliqueTexteDeChamp(QWidget* champ);

// The style of the program's frames: an etched line around the window's own background,
// where Qt's Fusion style shades their inside. Owned by the window whose frames share it;
// null where Qt has no such style, and the frames keep the application's.
QStyle* NouveauStyleDeCadre(QWidget* fenetre);

// A tool window as the program draws them: a dialog with a title and a close button only,
// named sNom, the program's icon, font and background, of a fixed client size, and its
// one frame « Frame1 » at its place, both in twips. Gives the frame.
QGroupBox* HabilleFenetreOutil(QDialog* fenetre, const QString& sNom, const QString& sTitre, QSize tailleTwips,
                               QRect cadreTwips);

// A control named nom, at geometrie (in pixels): how a window's controls are placed.
template <typename Controle>
Controle* Nomme(Controle* controle, const char* nom, QRect geometrie)
{
    controle->setObjectName(QLatin1String(nom));
    controle->setGeometry(geometrie);
    return controle;
}
