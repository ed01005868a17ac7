#pragma once

#include <QString>

#include <optional>

class QWidget;

// What the program asks of the desktop that a test cannot click through: which file
// the user picks, how a question is answered, what is typed in an input box, whether
// a program starts. The program uses the Qt implementations (PlateformeQt.h); tests
// give scripted ones.

// How a file dialog is set up, in the members of the file dialog component.
struct DemandeFichier
{
    QString sTitre;
    QString sFiltre; // "description|pattern|description|pattern..."
    int nFlags = 0;
    QString sNomInitial;
    QString sDossier; // the folder the dialog starts in
};

class ChoixFichier
{
public:
    virtual ~ChoixFichier() = default;
    // The chosen path, or nothing when the user cancels.
    virtual std::optional<QString> ChoisitOuverture(QWidget* parent, const DemandeFichier& demande) = 0;
    virtual std::optional<QString> ChoisitEnregistrement(QWidget* parent, const DemandeFichier& demande) = 0;
};

enum class Reponse { Oui, Non, Annuler };

class BoiteMessage
{
public:
    virtual ~BoiteMessage() = default;
    // Yes, No and Cancel with the question icon, Yes the default; closing the box
    // without a button answers Cancel.
    virtual Reponse DemandeOuiNonAnnuler(QWidget* parent, const QString& sTexte, const QString& sTitre) = 0;
    // Yes and No with the warning icon, No the default, for a question whose Yes may
    // lose data; closing the box answers No.
    virtual Reponse DemandeOuiNon(QWidget* parent, const QString& sTexte, const QString& sTitre) = 0;
    virtual void MontreErreur(QWidget* parent, const QString& sTexte, const QString& sTitre) = 0;
};

class BoiteSaisie
{
public:
    virtual ~BoiteSaisie() = default;
    // The typed text, or an empty text when the user cancels.
    virtual QString Saisit(QWidget* parent, const QString& sInvite, const QString& sTitre) = 0;
};

class Lanceur
{
public:
    virtual ~Lanceur() = default;
    // The program's full path found on the search path, or an empty text.
    virtual QString Cherche(const QString& sProgramme) = 0;
    // Starts the program detached, without a shell; false when it did not start.
    virtual bool Lance(const QString& sChemin) = 0;
};

struct Plateforme
{
    ChoixFichier& fichiers;
    BoiteMessage& messages;
    BoiteSaisie& saisie;
    Lanceur& lanceur;
};
