#include "files/ChangementFichier.h"
#include "files/DecisionEcriture.h"

#include <QTest>

#include <functional>

Q_DECLARE_METATYPE(Maniere)
Q_DECLARE_METATYPE(Changement)

namespace {

using Fait = std::function<void(FaitsEcriture&)>;

} // namespace

Q_DECLARE_METATYPE(Fait)

// How a save chooses between renaming a new file over the old one and writing in
// place, and how the file on disk is found changed, as tables of situations.
class TestDecision : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decide_data();
    void decide();
    void compare_data();
    void compare();
};

void TestDecision::decide_data()
{
    QTest::addColumn<Fait>("fait");
    QTest::addColumn<Maniere>("maniere");
    QTest::addColumn<QString>("sRaison");
    // Nothing known of the read: in place, the whole file.
    const auto sur = [](const char* sNom, Fait fait, const char* sRaison) {
        QTest::newRow(sNom) << fait << Maniere::SurPlace
                            << QString::fromUtf8(sRaison) + QStringLiteral(" ; tout est écrit : rien n'est connu de la lecture");
    };
    QTest::newRow("fichier ordinaire à un nom, dossier ouvert")
        << Fait([](FaitsEcriture&) {}) << Maniere::Renommage << "un nouveau fichier peut tout garder de l'ancien";
    sur("pas un fichier ordinaire", [](FaitsEcriture& f) { f.bFichierOrdinaire = false; },
        "ce n'est pas un fichier ordinaire");
    sur("deux noms", [](FaitsEcriture& f) { f.nLiens = 2; }, "le fichier a plusieurs noms");
    sur("dossier illisible (0711)", [](FaitsEcriture& f) { f.bDossierLisible = false; },
        "le dossier ne peut pas être lu");
    sur("dossier collant", [](FaitsEcriture& f) { f.bDossierCollant = true; }, "le dossier est collant");
    sur("nom repris par un autre fichier", [](FaitsEcriture& f) { f.bNomRetrouve = false; },
        "le nom ne désigne plus le fichier ouvert");
    sur("création refusée", [](FaitsEcriture& f) { f.bCreationPermise = false; },
        "le dossier refuse un nouveau fichier");
    sur("propriétaire refusé", [](FaitsEcriture& f) { f.bProprietaireDonne = false; },
        "le propriétaire ne peut pas être gardé");
    sur("droits différents", [](FaitsEcriture& f) { f.bDroitsDonnes = false; }, "les droits ne peuvent pas être gardés");
    sur("liste d'accès refusée", [](FaitsEcriture& f) { f.bAclDonnee = false; },
        "la liste d'accès ne peut pas être gardée");
    sur("attribut refusé", [](FaitsEcriture& f) { f.bAttributsDonnes = false; },
        "un attribut étendu ne peut pas être gardé");
    sur("renommage refusé", [](FaitsEcriture& f) { f.bRenommagePermis = false; }, "le dossier refuse le renommage");
    // Several facts at once: the first one in the function's order is the reason.
    sur("deux noms dans un dossier collant",
        [](FaitsEcriture& f) {
            f.nLiens = 3;
            f.bDossierCollant = true;
        },
        "le fichier a plusieurs noms");
    // In place, only the changed bytes of a file surely unchanged since the read.
    const auto lu = [](FaitsEcriture& f) {
        f.nLiens = 2;
        f.bLectureConnue = f.bIntact = f.bIdentiteSure = f.bMemeTaille = true;
    };
    const auto enPlace = [&lu](const char* sNom, Fait fait, Maniere maniere, const char* sSuite) {
        QTest::newRow(sNom) << Fait([lu, fait](FaitsEcriture& f) {
            lu(f);
            fait(f);
        }) << maniere << QStringLiteral("le fichier a plusieurs noms ; ") + QString::fromUtf8(sSuite);
    };
    enPlace("lu, intact, sûr", [](FaitsEcriture&) {}, Maniere::Modifications, "seuls les octets modifiés sont écrits");
    enPlace("changé depuis la lecture", [](FaitsEcriture& f) { f.bIntact = false; }, Maniere::SurPlace,
            "tout est écrit : le fichier a changé depuis la lecture");
    enPlace("identité incertaine", [](FaitsEcriture& f) { f.bIdentiteSure = false; }, Maniere::SurPlace,
            "tout est écrit : l'identité du fichier est incertaine");
    enPlace("autre longueur", [](FaitsEcriture& f) { f.bMemeTaille = false; }, Maniere::SurPlace,
            "tout est écrit : la longueur a changé");
    QTest::newRow("lu, intact, sûr, mais renommable")
        << Fait([](FaitsEcriture& f) { f.bLectureConnue = f.bIntact = f.bIdentiteSure = f.bMemeTaille = true; })
        << Maniere::Renommage << "un nouveau fichier peut tout garder de l'ancien";
}

void TestDecision::decide()
{
    QFETCH(Fait, fait);
    QFETCH(Maniere, maniere);
    QFETCH(QString, sRaison);
    FaitsEcriture faits;
    fait(faits);
    const Decision decision = DecideEcriture(faits);
    QCOMPARE(decision.maniere, maniere);
    QCOMPARE(decision.sRaison, sRaison);
}

void TestDecision::compare_data()
{
    // sChamp: the one member of the recorded identity that differs now.
    QTest::addColumn<bool>("bExiste");
    QTest::addColumn<QString>("sChamp");
    QTest::addColumn<Changement>("changement");
    QTest::newRow("le même") << true << "" << Changement::Aucun;
    QTest::newRow("autre taille") << true << "nTaille" << Changement::Modifie;
    QTest::newRow("autre date d'écriture") << true << "nModification" << Changement::Modifie;
    // A restored time of last write still leaves the change time moved.
    QTest::newRow("autre date de changement") << true << "nChangement" << Changement::Modifie;
    // Unsure or not, the same times are the same file: the content settles it elsewhere.
    QTest::newRow("incertaine") << true << "bIncertaine" << Changement::Aucun;
    QTest::newRow("autre fichier") << true << "nIndex" << Changement::Remplace;
    QTest::newRow("autre volume") << true << "nVolume" << Changement::Remplace;
    QTest::newRow("lien enlevé") << true << "bLien" << Changement::Remplace;
    QTest::newRow("lien redirigé") << true << "sLien" << Changement::Remplace;
    QTest::newRow("disparu") << false << "" << Changement::Disparu;
}

void TestDecision::compare()
{
    QFETCH(bool, bExiste);
    QFETCH(QString, sChamp);
    QFETCH(Changement, changement);
    const IdentiteFichier connue{7, 1234, 1000, 1'700'000'000'123'456'789, 1'700'000'000'223'456'789, true,
                                 QStringLiteral("cible.bin")};
    IdentiteFichier actuelle = connue;
    if (sChamp == u"nTaille")
        actuelle.nTaille += 1;
    else if (sChamp == u"nModification")
        actuelle.nModification += 1;
    else if (sChamp == u"nChangement")
        actuelle.nChangement += 1;
    else if (sChamp == u"bIncertaine")
        actuelle.bIncertaine = true;
    else if (sChamp == u"nIndex")
        actuelle.nIndex += 1;
    else if (sChamp == u"nVolume")
        actuelle.nVolume += 1;
    else if (sChamp == u"bLien")
        actuelle.bLien = false;
    else if (sChamp == u"sLien")
        actuelle.sLien = QStringLiteral("autre.bin");
    QCOMPARE(CompareIdentite(connue, bExiste ? std::optional(actuelle) : std::nullopt), changement);
}

QTEST_GUILESS_MAIN(TestDecision)
#include "test_decision.moc"
