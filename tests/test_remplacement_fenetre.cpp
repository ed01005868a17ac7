#include "app/Form1.h"
#include "find/FormRecherche.h"
#include "edit/Historique.h"
#include "platform/Couleurs.h"
#include "platform/Grille.h"
#include "platform/LigneEtat.h"
#include "platform/MenuGrille.h"
#include "tests/support/AnnulationProgression.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"
#include "tests/support/OuvertureRecherche.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <thread>

// Replacing through the real window: the bytes, their red marks, the undo step and the
// selection that « Remplacer » and « Tout remplacer » leave.
class TestRemplacementFenetre : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void remplacer_uneAUne();
    void toutRemplacer_unePasEtSansChevauchement();
    void toutRemplacer_annuleRienNeChange();
    void ouverture_selectionDevientLeMotif();

private:
    FormRecherche* Dialogue() const { return fenetre->form.findChild<FormRecherche*>(); }
    // Opens the dialog by its key, types the pattern and the replacement in hexadecimal.
    bool Saisit(const QString& sMotif, const QString& sRemplacement);
    // The document's bytes in hexadecimal, each red one in brackets.
    QString Octets() const;

    FenetreDeTest* fenetre = nullptr;
};

void TestRemplacementFenetre::init()
{
    fenetre = new FenetreDeTest;
    QVERIFY(fenetre->Prete());
}

void TestRemplacementFenetre::cleanup()
{
    delete fenetre;
}

bool TestRemplacementFenetre::Saisit(const QString& sMotif, const QString& sRemplacement)
{
    FormRecherche* d = OuvreLaRechercheParSaTouche(fenetre->form);
    if (!d)
        return false;
    d->optHexa->setChecked(true);
    d->txtMotif->setText(sMotif);
    d->txtRemplacement->setText(sRemplacement);
    return true;
}

QString TestRemplacementFenetre::Octets() const
{
    const Form1& form = fenetre->form;
    QStringList t;
    for (std::int32_t o = 0; o < form.doc.Taille(); ++o) {
        const QString s = QStringLiteral("%1").arg(form.doc.tOctets[o], 2, 16, QLatin1Char('0')).toUpper();
        t << (form.doc.dicModifs.contains(o) ? u'[' + s + u']' : s);
    }
    return t.join(u' ');
}

// Each press replaces the match selected, then selects the next one; the last press
// finds nothing more. Each replacement is an undo step of its own.
void TestRemplacementFenetre::remplacer_uneAUne()
{
    QVERIFY(fenetre->Ouvre(QByteArray::fromHex("00AB0000AB00")));
    QVERIFY(Saisit(QStringLiteral("AB"), QStringLiteral("CD")));
    FormRecherche* d = Dialogue();
    Form1& form = fenetre->form;
    QStringList tLus;
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(d->cmdRemplacer, Qt::LeftButton);
        tLus << Octets() + QStringLiteral(" | %1 | ").arg(form.PlageSelection()->debut) + d->lblEtat->text();
    }
    QCOMPARE(tLus, (QStringList{
                       "00 AB 00 00 AB 00 | 1 | Trouvé à l'offset 00000001.",
                       "00 [CD] 00 00 AB 00 | 4 | Remplacé à l'offset 00000001. Trouvé à l'offset 00000004.",
                       "00 [CD] 00 00 [CD] 00 | 4 | Remplacé à l'offset 00000004. Aucune occurrence.",
                       "00 [CD] 00 00 [CD] 00 | 4 | Aucune occurrence.",
                   }));
    form.Annule();
    QCOMPARE(Octets(), QStringLiteral("00 [CD] 00 00 AB 00"));
}

// « AA AA » over AA×5: two matches apart, not the four overlapping ones; ?? keeps the
// byte found. One undo step takes all of them back, and a redo brings them again.
void TestRemplacementFenetre::toutRemplacer_unePasEtSansChevauchement()
{
    QVERIFY(fenetre->Ouvre(QByteArray::fromHex("AAAAAAAAAA01AA")));
    Form1& form = fenetre->form;
    QVERIFY(Saisit(QStringLiteral("AA ??"), QStringLiteral("?? 00")));
    QTest::mouseClick(Dialogue()->cmdToutRemplacer, Qt::LeftButton);
    QCOMPARE(Dialogue()->lblEtat->text(), QStringLiteral("3 occurrences remplacées."));
    QCOMPARE(Octets(), QStringLiteral("AA [00] AA [00] AA [00] AA"));
    QCOMPARE(form.grd->CouleurCellule(1, 2), couleurs::OctetModifie);
    form.Annule();
    QCOMPARE(Octets(), QStringLiteral("AA AA AA AA AA 01 AA"));
    QVERIFY(!form.doc.bModifie());
    form.Retablit();
    QCOMPARE(Octets(), QStringLiteral("AA [00] AA [00] AA [00] AA"));
    form.Annule();
    Dialogue()->txtMotif->setText(QStringLiteral("AA AA"));
    Dialogue()->txtRemplacement->setText(QStringLiteral("BB ??"));
    QTest::mouseClick(Dialogue()->cmdToutRemplacer, Qt::LeftButton);
    QCOMPARE(Octets(), QStringLiteral("[BB] AA [BB] AA AA 01 AA"));
    QCOMPARE(Dialogue()->lblEtat->text(), QStringLiteral("2 occurrences remplacées."));
}

// Over 64 MiB slowed to 50 ms a block: « Annuler » leaves every byte as it was, no
// step to undo, and the dialog says so.
void TestRemplacementFenetre::toutRemplacer_annuleRienNeChange()
{
    QByteArray octets(64 * 1024 * 1024, '\x01');
    QVERIFY(fenetre->Ouvre(octets));
    QVERIFY(Saisit(QStringLiteral("01"), QStringLiteral("02")));
    FormRecherche* d = Dialogue();
    d->ralenti = [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); };
    const QStringList tAvant = EtatDuDocument(fenetre->form);
    QVERIFY(AnnuleLaProgressionPendant([d] { QTest::mouseClick(d->cmdToutRemplacer, Qt::LeftButton); }));
    QCOMPARE(EtatDuDocument(fenetre->form), tAvant);
    QVERIFY(!fenetre->form.historique->PeutAnnuler());
    QCOMPARE(d->lblEtat->text(), QStringLiteral("Remplacement annulé : rien n'a changé."));
}

// Ctrl+F over a selection of 2 to 64 bytes takes them as the pattern, in hexadecimal.
void TestRemplacementFenetre::ouverture_selectionDevientLeMotif()
{
    QVERIFY(fenetre->Ouvre(QByteArray::fromHex("000102030405")));
    Form1& form = fenetre->form;
    CliqueCellule(form.grd, 1, 2);
    form.EtendSelection(3);
    QVERIFY(Saisit(QStringLiteral("01 02 03"), {}));
    Dialogue()->optTexte->setChecked(true);
    Dialogue()->txtMotif->setText(QStringLiteral("x"));
    Dialogue()->close();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(form.grd, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(Dialogue()->txtMotif->text(), QStringLiteral("01 02 03"));
    QVERIFY(Dialogue()->optHexa->isChecked());
}

QTEST_MAIN(TestRemplacementFenetre)
#include "test_remplacement_fenetre.moc"
