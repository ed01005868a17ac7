#pragma once

#include "platform/Plateforme.h"

// The desktop as the program meets it: Qt's file dialog, message box and input box,
// and programs started detached.
class ChoixFichierQt : public ChoixFichier
{
public:
    std::optional<QString> ChoisitOuverture(QWidget* parent, const DemandeFichier& demande) override;
    std::optional<QString> ChoisitEnregistrement(QWidget* parent, const DemandeFichier& demande) override;
};

class BoiteMessageQt : public BoiteMessage
{
public:
    Reponse DemandeOuiNonAnnuler(QWidget* parent, const QString& sTexte, const QString& sTitre) override;
    Reponse DemandeOuiNon(QWidget* parent, const QString& sTexte, const QString& sTitre) override;
    void MontreErreur(QWidget* parent, const QString& sTexte, const QString& sTitre) override;
};

class BoiteSaisieQt : public BoiteSaisie
{
public:
    QString Saisit(QWidget* parent, const QString& sInvite, const QString& sTitre) override;
};

class LanceurQt : public Lanceur
{
public:
    QString Cherche(const QString& sProgramme) override;
    bool Lance(const QString& sChemin) override;
};

class PlateformeQt
{
public:
    Plateforme Interfaces() { return Plateforme{fichiers, messages, saisie, lanceur}; }

private:
    ChoixFichierQt fichiers;
    BoiteMessageQt messages;
    BoiteSaisieQt saisie;
    LanceurQt lanceur;
};
