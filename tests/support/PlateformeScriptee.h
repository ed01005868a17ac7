#pragma once

#include "platform/Plateforme.h"

#include <QStringList>

#include <deque>
#include <vector>

// The desktop with scripted answers. Each box takes the next answer of its queue and
// records what it was asked; with no answer left, it answers as a user who cancels.
class ChoixFichierScripte : public ChoixFichier
{
public:
    struct Appel
    {
        bool bEnregistrement;
        DemandeFichier demande;
    };
    std::deque<std::optional<QString>> tReponses;
    std::vector<Appel> tAppels;

    std::optional<QString> ChoisitOuverture(QWidget* parent, const DemandeFichier& demande) override;
    std::optional<QString> ChoisitEnregistrement(QWidget* parent, const DemandeFichier& demande) override;

private:
    std::optional<QString> Repond(bool bEnregistrement, const DemandeFichier& demande);
};

class BoiteMessageScriptee : public BoiteMessage
{
public:
    std::deque<Reponse> tReponses;
    QStringList tQuestions; // "title|text" of each question asked
    QStringList tErreurs;   // text of each error shown

    Reponse DemandeOuiNonAnnuler(QWidget* parent, const QString& sTexte, const QString& sTitre) override;
    // Answers No, the default, when no answer is left.
    Reponse DemandeOuiNon(QWidget* parent, const QString& sTexte, const QString& sTitre) override;
    void MontreErreur(QWidget* parent, const QString& sTexte, const QString& sTitre) override;
};

class BoiteSaisieScriptee : public BoiteSaisie
{
public:
    std::deque<QString> tReponses;
    QStringList tInvites; // "title|prompt" of each box shown

    QString Saisit(QWidget* parent, const QString& sInvite, const QString& sTitre) override;
};

class LanceurScripte : public Lanceur
{
public:
    QStringList tTrouves;      // programs on the search path
    bool bLancementReussi = true;
    QStringList tCherches;
    QStringList tLances;

    QString Cherche(const QString& sProgramme) override;
    bool Lance(const QString& sChemin) override;
};

struct PlateformeScriptee
{
    ChoixFichierScripte fichiers;
    BoiteMessageScriptee messages;
    BoiteSaisieScriptee saisie;
    LanceurScripte lanceur;

    Plateforme Interfaces() { return Plateforme{fichiers, messages, saisie, lanceur}; }
};
