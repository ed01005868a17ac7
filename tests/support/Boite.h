#pragma once

#include <QMessageBox>
#include <QString>

// What a Qt message box showed.
struct BoiteVue
{
    bool bVue = false;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QString sTitre;
    QString sTexte;
    QMessageBox::StandardButtons boutons;
    QMessageBox::StandardButton parDefaut = QMessageBox::NoButton;
};

// Armed before the call that shows a modal message box: notes what it shows in vue,
// then answers it with sGeste, a click on « Oui », « Non » or « Annuler », or the keys
// « Entrée » or « Échap », or « fermeture », its close box.
void ArmeGeste(const QString& sGeste, BoiteVue& vue);
