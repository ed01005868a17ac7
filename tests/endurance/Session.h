#pragma once

#include "app/Form1.h"
#include "tests/endurance/Gestes.h"
#include "tests/endurance/Hasard.h"
#include "tests/endurance/Listes.h"
#include "tests/endurance/Modele.h"
#include "tests/endurance/ModeleForm2.h"
#include "tests/support/PlateformeScriptee.h"

#include <QByteArray>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Etiquette;
class Form2;
class FormRecherche;
class ListeDeroulante;

// A long session of a user's gestures through the real main window, in an order drawn
// from a seed, checked after every gesture against a small model of what the user
// should see. The model is worked out here from the behaviour, not from the program.
// The gestures are members of TestEndurance, one file per area of the program; Gestes.h
// tells how often each comes.

// A file of the test's folder as it should be on disk.
struct FichierDisque
{
    bool bExiste = false;
    QByteArray contenu;
    bool bLectureSeule = false;
    int nTailleInitiale = -1; // a fixture's own size, given back now and then
};

// What the scripted desktop should have been asked during one gesture.
struct Attendu
{
    QStringList tQuestions; // "title|text" of each question
    QStringList tDialogues;
    QStringList tErreurs; // the start of each error's text
    int nSaisies = 0;
    int nForm2 = 0;
    bool bDisque = false; // a save was tried: the folder is checked
};

// A file dialog as the commands set it up: flags 80006, the name field empty.
QString Dialogue(bool bEnregistrement, const QString& sTitre, const QString& sFiltre, int nFlags = 0x80006,
                 const QString& sNomInitial = {});

class TestEndurance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void session();

private:
    bool Prepare();
    void CreeFenetre();
    void Geste();
#define BYTELOUPE_DECLARE_GESTE(nPoids, nom) void nom();
    BYTELOUPE_GESTES(BYTELOUPE_DECLARE_GESTE)
#undef BYTELOUPE_DECLARE_GESTE
    void ActiveFenetre();
    void Commande(const char* nom);

    // Steps shared by the gestures; each works out what should happen before it happens.
    bool Invite();
    void Enregistrement();
    std::optional<QString> ChoixOuverture();
    std::optional<QString> ChoixEnregistrement();
    void RestaureUnFichier();
    void Remplit(const QString& sChemin);
    QByteArray OctetsAuHasard(int n);
    // A cell to click: a byte, a row offset, the characters, an empty byte cell, or
    // (row 0) the grey below the last row.
    std::pair<int, int> ChoisitCellule();
    void Clique(int ligne, int colonne);
    // A click on a cell that ChoisitCellule draws, the model following it: the cell.
    std::pair<int, int> CliqueUneCellule();
    QPoint Centre(int ligne, int colonne) const;
    std::vector<Frappe> Chemin(int courant, int cible, int nEntrees, bool bDeroulante);
    void Joue(ListeDeroulante* boite, const std::vector<Frappe>& tFrappes, bool bDeroulable);
    std::vector<PasForm2> PlanForm2(ModeleForm2& d);
    void JoueForm2(Form2& d, const std::vector<PasForm2>& tPas, const ModeleForm2& fin, std::uint8_t ancien);
    QString ReponseAllerA();
    std::vector<int> TireMotif(bool bSelection);
    FormRecherche* OuvreRemplacement(const std::vector<int>& tMotif, std::vector<int>& tRemplacement, QString& sRefus);
    QByteArray Remplace(int o, const std::vector<int>& tRemplacement) const;

    void Verifie();
    void VerifiePlateforme();
    void VerifieDocument();
    void VerifieGrille();
    void VerifieEtiquette(const Etiquette* l, const QString& sCaption, std::uint32_t couleur);
    void VerifieInspecteur();
    void VerifieSommes();
    void VerifieVueEnsemble();
    void VerifieChaines();
    void VerifieDisque();
    void Ecart(const QString& s);

    std::optional<Hasard> hasard;
    quint64 graine = 0;
    QTemporaryDir dossier;
    std::unique_ptr<PlateformeScriptee> plateforme;
    std::unique_ptr<Form1> form;
    Modele m;
    std::map<QString, FichierDisque> disque;
    std::vector<QString> tFixtures; // the files of every size, there from the start
    std::vector<QString> tOuvrables; // and the others that the open dialog may choose
    QString sCopie;
    QString sProtege;
    QString sOuvert; // the path of the open document
    Attendu attendu;
    int nForm2Ouverts = 0;
    QString sGeste;
    QStringList tHistorique;
    QStringList tEcarts;
    std::map<QString, int> nComptes; // gestures and outcomes, told at the end
};
