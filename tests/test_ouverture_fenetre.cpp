/*
 * Drives the main window through its "open" command with scripted dialog answers, then checks the
 * document, page list, grid, labels, error boxes and pointer. init builds a new window and
 * temporary folder before each test function or data row, and cleanup destroys them. Tests that
 * need something to lose first call PrepareDocumentModifie, which leaves a changed document on
 * screen. The failure tests then go through VerifieEchec, which compares the window's state before
 * and after the attempt. Some cases depend on the system: a FIFO, access rights, a memory limit
 * and a file of 2^31 - 1 bytes.
 */
#include "app/Form1.h"
#include "platform/Couleurs.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"
#include "tests/support/Fichiers.h"
#include "tests/support/Garde.h"
#include "tests/support/PlateformeScriptee.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <chrono>

#include <fcntl.h>
#include <grp.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// 2,147,483,648 bytes, one more than the largest size that opens: the refused file has this size,
// the accepted one a byte less.
constexpr qint64 n2Gio = qint64(1) << 31;
// Serves as both user and group number for the child process in VerifieEchecSansDroits.
constexpr uid_t nUidPersonne = 65534;

// Opens the writing end of the FIFO if a reader still waits on it after some seconds, so
// that a read that blocks ends the test in a failure instead of hanging it.
Garde DebloqueTube(const QString& sChemin)
{
    // The encoded name is captured by value, so the callback holds its own copy.
    return Garde(std::chrono::seconds(10), [sNatif = QFile::encodeName(sChemin)] {
        // With O_NONBLOCK, opening a FIFO for writing fails at once when nobody reads it, so the
        // guard cannot block in its turn. When a reader does wait, opening then closing lets its
        // open return and its read meet the end of the file.
        if (const int fd = ::open(sNatif.constData(), O_WRONLY | O_NONBLOCK); fd >= 0)
            ::close(fd);
    });
}

// Whether 2 GiB of memory can be had: under AddressSanitizer an allocation that fails
// ends the program instead of throwing.
bool Peut2Gio()
{
    void* p = ::mmap(nullptr, n2Gio, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure with MAP_FAILED, not with a null pointer. The pages are given back
    // untouched, so the probe reserves address space without filling memory.
    if (p == MAP_FAILED)
        return false;
    ::munmap(p, n2Gio);
    return true;
}

bool SousAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    // Settled at compile time: the compiler defines the macro when it builds with the sanitizer.
    return true;
#else
    return false;
#endif
}

// The process's virtual memory, in bytes.
rlim_t MemoireVirtuelle()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The first field of statm is the total size in pages, so 50,000 pages of 4,096 bytes give
    // 204,800,000. A missing field counts as 0.
    return statm.readLine().split(' ').value(0).toULongLong() * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

} // namespace

// "Ouvrir...": the dialog, the new document, and files that cannot be read, which must
// leave the open document exactly as it was.
class TestOuverture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void fichierDe1000Octets();
    void extension_data();
    void extension();
    void annulation_rienNeChange_data();
    void annulation_rienNeChange();
    void memeFichier_relu();
    void fichierVide_documentVide_data();
    void fichierVide_documentVide();
    void fichierIllisible_rienNeChange_data();
    void fichierIllisible_rienNeChange();
    void memoireInsuffisante_rienNeChange();
    void fichierDe2Gio_moins1();

private:
    QString Chemin(const QString& sNom) const { return dossier->filePath(sNom); }
    void Ouvre(const QString& sChemin) { OuvreParLeMenu(*form, *plateforme, sChemin); }
    void PrepareDocumentModifie();
    void VerifieEchec(const QString& sChemin, const QString& sRaison);
    void VerifieEchecSansDroits(const QString& sChemin);

    // Owns the window and its folder. The three pointers below point into it: they hold from init
    // until cleanup, and the next init sets them again.
    std::unique_ptr<FenetreDeTest> fenetre;
    QTemporaryDir* dossier = nullptr;
    PlateformeScriptee* plateforme = nullptr;
    Form1* form = nullptr;
};

void TestOuverture::init()
{
    fenetre = std::make_unique<FenetreDeTest>();
    dossier = &fenetre->dossier;
    plateforme = &fenetre->plateforme;
    form = &fenetre->form;
    // Checked last, once the pointers are set. A failure here makes Qt Test pass over the test
    // function itself.
    QVERIFY(fenetre->Prete());
}

void TestOuverture::cleanup()
{
    fenetre.reset();
}

// A document in use: page 2 of a 1,000-byte file, a cell inspected, changes recorded.
void TestOuverture::PrepareDocumentModifie()
{
    QVERIFY(EcritFichier(Chemin(QStringLiteral("notes.txt")), OctetsCroissants(1000)));
    Ouvre(Chemin(QStringLiteral("notes.txt")));
    // Page 2 starts at 0x200. Row 3 is its third line, at 0x220, and column 7 the seventh byte of
    // that line, hence offset 0x226 below.
    form->cbo->setListIndex(2);
    CliqueCellule(form->grd, 3, 7);
    // One change lies under the inspected cell, the other on page 0, out of sight.
    MarqueOctets(*form, {0x226, 0x10}, Document::Marque::Modifie);
    form->doc.sFichierEnreg = Chemin(QStringLiteral("copie.txt"));
    // The marks were set directly in the document, so the page is drawn again and the cell clicked
    // again for the grid and labels to show them.
    form->AffichePage();
    CliqueCellule(form->grd, 3, 7);
    QCOMPARE(form->lblOffset->Caption(), QStringLiteral("00000226"));
    QCOMPARE(form->lblAsc->ForeColor(), couleurs::OctetModifie);
    // Should the unsaved changes be questioned, they are kept and the command goes on.
    plateforme->messages.tReponses.assign(2, Reponse::Non);
}

void TestOuverture::fichierDe1000Octets()
{
    const QString sChemin = Chemin(QStringLiteral("notes.txt"));
    const QByteArray octets = OctetsCroissants(1000);
    QVERIFY(EcritFichier(sChemin, octets));
    QList<Qt::CursorShape> tPointeurs;
    // Connected before the opening, so that the Click raised while the file loads is caught along
    // with the pointer shown at that moment.
    connect(form->cbo, &ListeDeroulante::Click, this, [&tPointeurs] {
        const QCursor* pointeur = QGuiApplication::overrideCursor();
        tPointeurs << (pointeur ? pointeur->shape() : Qt::ArrowCursor);
    });
    Ouvre(sChemin);

    QCOMPARE(plateforme->fichiers.tAppels.size(), std::size_t(1));
    const ChoixFichierScripte::Appel& appel = plateforme->fichiers.tAppels.front();
    QVERIFY(!appel.bEnregistrement);
    QCOMPARE(appel.demande.sTitre, QStringLiteral("Ouvrir"));
    QCOMPARE(appel.demande.sFiltre, QStringLiteral("Tous les fichiers (*.*)|*.*"));
    QCOMPARE(appel.demande.nFlags, 0x80006);
    QVERIFY(appel.demande.sNomInitial.isEmpty());

    QCOMPARE(Octets(form->doc.tOctets), octets);
    // 1,000 bytes make three full pages of 256 and one of 232, numbered 0 to 3. The last starts at
    // 3 × 256 = 768, or 0x300.
    QCOMPARE(form->cbo->count(), 4);
    QCOMPARE(form->cbo->itemText(3), QStringLiteral("00000300                    3"));
    QCOMPARE(form->cbo->ListIndex(), 0);
    // A full page has 16 lines of 16 bytes, plus the header row.
    QCOMPARE(form->grd->Rows(), 17);
    QCOMPARE(form->grd->Row(), 1);
    QCOMPARE(form->grd->Col(), 1);
    QCOMPARE(form->lblOffset->Caption(), QStringLiteral("00000000"));
    QCOMPARE(form->lblFichier->Caption(), QStringLiteral("notes.txt"));
    QCOMPARE(form->lblTaille->Caption(), QStringLiteral("1000 octets"));
    QCOMPARE(form->doc.sExtension, QStringLiteral("*.txt"));
    QVERIFY(form->doc.sFichierEnreg.isEmpty());
    QVERIFY(!form->doc.bModifie());
    QVERIFY(form->doc.dicModifs.empty());
    QVERIFY(plateforme->messages.tErreurs.isEmpty());
    // Page 0 rendered once, under the busy pointer, which is gone afterwards.
    QCOMPARE(tPointeurs, QList<Qt::CursorShape>{Qt::WaitCursor});
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    // The file must not stay open once its bytes are in memory.
    QCOMPARE(DescripteursOuverts(sChemin), 0);

    form->cbo->setListIndex(3);
    // The last page's 232 bytes fill 14 lines and half of a fifteenth, 16 rows with the header.
    // That last line starts at 0x3E0 and ends with byte 0x3E7, in column 8; the cell after it is
    // empty and the text column holds 8 characters.
    QCOMPARE(form->grd->Rows(), 16);
    QCOMPARE(form->grd->TexteCellule(15, 0), QStringLiteral("000003E0"));
    QCOMPARE(form->grd->TexteCellule(15, 8), QStringLiteral("E7"));
    QVERIFY(form->grd->TexteCellule(15, 9).isEmpty());
    QCOMPARE(form->grd->TexteCellule(15, 17).size(), 8);
}

void TestOuverture::extension_data()
{
    QTest::addColumn<QString>("sNom");
    QTest::addColumn<QString>("sTitre");
    QTest::addColumn<QString>("sExtension");
    QTest::newRow("une extension") << "data.bin" << "data.bin" << "*.bin";
    QTest::newRow("plusieurs points") << "archive.tar.gz" << "archive.tar.gz" << "*.gz";
    // A leading dot counts like any other: what follows it is taken as the extension.
    QTest::newRow("point en tête") << ".profile" << ".profile" << "*.profile";
    QTest::newRow("point final") << "fin." << "fin." << "*.";
    QTest::newRow("sans point") << "README" << "README" << "*.*";
    // The dot is looked for in the file name alone, not in the folders of the path.
    QTest::newRow("point dans le dossier") << "version.2/Makefile" << "Makefile" << "*.*";
}

void TestOuverture::extension()
{
    QFETCH(QString, sNom);
    QFETCH(QString, sTitre);
    QFETCH(QString, sExtension);
    const QString sChemin = Chemin(sNom);
    // Creates the subfolder for the row that has one; for the others the folder already exists and
    // mkpath succeeds.
    QVERIFY(QDir().mkpath(QFileInfo(sChemin).path()));
    QVERIFY(EcritFichier(sChemin, "x"));
    Ouvre(sChemin);
    QCOMPARE(form->doc.sExtension, sExtension);
    QCOMPARE(form->lblFichier->Caption(), sTitre);
    QCOMPARE(form->lblTaille->Caption(), QStringLiteral("1 octets"));
}

void TestOuverture::annulation_rienNeChange_data()
{
    // An absent value stands for a cancelled dialog, an empty string for a dialog accepted without
    // a path. Both must leave the document alone.
    QTest::addColumn<std::optional<QString>>("reponse");
    QTest::newRow("annulée") << std::optional<QString>();
    QTest::newRow("chemin vide") << std::optional<QString>(QString());
}

void TestOuverture::annulation_rienNeChange()
{
    QFETCH(std::optional<QString>, reponse);
    PrepareDocumentModifie();
    const QStringList tAvant = EtatDuDocument(*form);
    plateforme->fichiers.tReponses.push_back(reponse);
    form->mnuOuvrir->trigger();
    // Two calls: PrepareDocumentModifie went through the dialog once to open notes.txt.
    QCOMPARE(plateforme->fichiers.tAppels.size(), std::size_t(2));
    QCOMPARE(EtatDuDocument(*form), tAvant);
    QVERIFY(plateforme->messages.tErreurs.isEmpty());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void TestOuverture::memeFichier_relu()
{
    PrepareDocumentModifie();
    const QString sChemin = Chemin(QStringLiteral("notes.txt"));
    // The file changes on disk under the same path, in size and content, so bytes kept from the
    // first reading would show.
    QVERIFY(EcritFichier(sChemin, QByteArray(600, '\xAA')));
    QSignalSpy clics(form->cbo, &ListeDeroulante::Click);
    Ouvre(sChemin);
    QCOMPARE(form->doc.tOctets.Taille(), 600);
    QCOMPARE(form->doc.tOctets[599], 0xAA);
    QCOMPARE(form->cbo->count(), 3);
    QCOMPARE(form->cbo->ListIndex(), 0);
    // The list goes from page 2 back to page 0 with a single Click, so the page is not rendered
    // twice.
    QCOMPARE(clics.count(), 1);
    QCOMPARE(form->grd->Rows(), 17);
    QCOMPARE(form->grd->TexteCellule(1, 1), QStringLiteral("AA"));
    QCOMPARE(form->grd->CouleurCellule(1, 11), couleurs::Octet);
    QCOMPARE(form->lblOffset->Caption(), QStringLiteral("00000000"));
    // 0xAA is 170: the label follows the new first byte, and its colour drops the mark left by the
    // old document.
    QCOMPARE(form->lblAsc->Caption(), QStringLiteral("170"));
    QCOMPARE(form->lblAsc->ForeColor(), couleurs::Octet);
    QCOMPARE(form->lblTaille->Caption(), QStringLiteral("600 octets"));
    QVERIFY(form->doc.dicModifs.empty());
    QVERIFY(!form->doc.bModifie());
    QVERIFY(form->doc.sFichierEnreg.isEmpty());
}

void TestOuverture::fichierVide_documentVide_data()
{
    QTest::addColumn<bool>("bApresUnFichier");
    QTest::newRow("après un fichier de 1000 octets") << true;
    QTest::newRow("au démarrage") << false;
}

void TestOuverture::fichierVide_documentVide()
{
    QFETCH(bool, bApresUnFichier);
    if (bApresUnFichier)
        PrepareDocumentModifie();
    // Keeps just the state lines for grid row 0, the header, which must survive when the other
    // rows go.
    const QStringList tEnTete = EtatDuDocument(*form).filter(QRegularExpression(QStringLiteral("^grd 0,")));
    const QString sVide = Chemin(QStringLiteral("vide.dat"));
    QVERIFY(EcritFichier(sVide, QByteArray()));
    Ouvre(sVide);
    QCOMPARE(form->doc.tOctets.Taille(), 0);
    QVERIFY(form->doc.dicModifs.empty());
    QVERIFY(!form->doc.bModifie());
    QVERIFY(form->doc.sFichierEnreg.isEmpty());
    QCOMPARE(form->doc.sExtension, QStringLiteral("*.dat"));
    // No bytes means no pages: the list is empty, its index is -1 and the grid is reduced to its
    // header.
    QCOMPARE(form->cbo->count(), 0);
    QCOMPARE(form->cbo->ListIndex(), -1);
    QVERIFY(form->cbo->Text().isEmpty());
    QCOMPARE(form->grd->Rows(), 1);
    QCOMPARE(EtatDuDocument(*form).filter(QRegularExpression(QStringLiteral("^grd 0,"))), tEnTete);
    for (Etiquette* l : {form->lblOffset, form->lblAsc, form->lblCar})
        QVERIFY(l->Caption().isEmpty());
    QCOMPARE(form->lblFichier->Caption(), QStringLiteral("vide.dat"));
    QCOMPARE(form->lblTaille->Caption(), QStringLiteral("0 octets"));
    QVERIFY(plateforme->messages.tErreurs.isEmpty());

    // With no page entry, neither rendering nor inspecting has anything to do.
    const QStringList tVide = EtatDuDocument(*form);
    form->AffichePage();
    form->AfficheCellule();
    // An empty list must not open a popup either.
    form->cbo->showPopup();
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    QCOMPARE(EtatDuDocument(*form), tVide);

    QVERIFY(EcritFichier(Chemin(QStringLiteral("suite.bin")), OctetsCroissants(20)));
    Ouvre(Chemin(QStringLiteral("suite.bin")));
    // The window recovers from the empty document: 20 bytes take two lines, plus the header.
    QCOMPARE(form->grd->Rows(), 3);
    QCOMPARE(form->lblAsc->Caption(), QStringLiteral("0"));
}

void TestOuverture::fichierIllisible_rienNeChange_data()
{
    QTest::addColumn<QString>("sNom");
    QTest::addColumn<QString>("sRaison");
    QTest::newRow("introuvable") << "absent.bin" << "fichier ou dossier introuvable";
    QTest::newRow("dossier") << "dossier.d" << "c'est un dossier";
    QTest::newRow("tube") << "tube" << "ce n'est pas un fichier ordinaire";
    QTest::newRow("/dev/zero") << "/dev/zero" << "ce n'est pas un fichier ordinaire";
    // One byte over the limit quoted in the message.
    QTest::newRow("2 Gio creux") << "enorme.img"
                                << QString::fromUtf16(u"fichier trop volumineux (2\u202F147\u202F483\u202F647 octets au plus)");
    QTest::newRow("nom non représentable") << QString::fromUtf16(u"nom\uFFFD.bin")
                                           << "nom de fichier non représentable";
    QTest::newRow("fichier sans droit de lecture") << "secret.bin" << "accès refusé";
    QTest::newRow("dossier sans droit d'accès") << "prive/secret.bin" << "accès refusé";
}

void TestOuverture::fichierIllisible_rienNeChange()
{
    QFETCH(QString, sNom);
    QFETCH(QString, sRaison);
    // An absolute name such as /dev/zero is used as it stands; the others go into the temporary
    // folder.
    const QString sChemin = sNom.startsWith(u'/') ? sNom : Chemin(sNom);
    if (sNom == u"dossier.d")
        QVERIFY(QDir().mkdir(sChemin));
    // A name that is not valid UTF-8, which Qt reads as the path asked for.
    if (sNom.contains(QChar::ReplacementCharacter))
        QCOMPARE(::close(::open((QFile::encodeName(dossier->path()) + "/nom\xff.bin").constData(), O_CREAT | O_WRONLY, 0644)),
                 0);
    if (sNom == u"tube")
        QCOMPARE(::mkfifo(QFile::encodeName(sChemin).constData(), 0600), 0);
    if (sNom == u"enorme.img") {
        QFile fichier(sChemin);
        // Resizing without writing makes a sparse file on file systems that support it, so the 2
        // GiB need not be on disk.
        QVERIFY(fichier.open(QIODevice::WriteOnly) && fichier.resize(n2Gio));
    }
    if (sNom.contains(u"secret")) {
        QVERIFY(QDir().mkpath(QFileInfo(sChemin).path()));
        QVERIFY(EcritFichier(sChemin, "secret"));
        QVERIFY(QFile::setPermissions(sChemin, QFile::WriteOwner));
        // In this row the folder loses its search right too, so the file cannot even be reached.
        if (sNom.contains(u'/'))
            QVERIFY(QFile::setPermissions(QFileInfo(sChemin).path(), QFile::WriteOwner));
        // The child process runs as another user and must be able to pass through the temporary
        // folder. Otherwise the refusal would come from there, with the same message, and the
        // rights set above would go untested.
        QVERIFY(QFile::setPermissions(dossier->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                           | QFile::ExeGroup | QFile::ExeOther));
        PrepareDocumentModifie();
        VerifieEchecSansDroits(sChemin);
        // So that an ordinary user can remove the folder afterwards.
        QFile::setPermissions(QFileInfo(sChemin).path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return;
    }
    PrepareDocumentModifie();
    if (sNom == u"tube") {
        // The guard lives until the end of this block, so it covers the whole attempt to open the
        // FIFO.
        const Garde garde = DebloqueTube(sChemin);
        VerifieEchec(sChemin, sRaison);
    } else {
        VerifieEchec(sChemin, sRaison);
    }
    // The next file opens normally.
    QVERIFY(EcritFichier(Chemin(QStringLiteral("suite.bin")), OctetsCroissants(20)));
    Ouvre(Chemin(QStringLiteral("suite.bin")));
    QCOMPARE(form->doc.tOctets.Taille(), 20);
    QCOMPARE(form->cbo->count(), 1);
    QCOMPARE(form->lblFichier->Caption(), QStringLiteral("suite.bin"));
    QVERIFY(form->doc.dicModifs.empty());
}

// Opens the path and checks that nothing changed but the error box, which names the
// file and the reason.
void TestOuverture::VerifieEchec(const QString& sChemin, const QString& sRaison)
{
    const QStringList tAvant = EtatDuDocument(*form);
    // Counted beforehand, so that exactly one new error box is required whatever was shown
    // earlier.
    const qsizetype nErreurs = plateforme->messages.tErreurs.size();
    Ouvre(sChemin);
    QCOMPARE(EtatDuDocument(*form), tAvant);
    QCOMPARE(plateforme->messages.tErreurs.size(), nErreurs + 1);
    QCOMPARE(plateforme->messages.tErreurs.last(),
             QStringLiteral("Impossible d'ouvrir « %1 » : %2.").arg(QFileInfo(sChemin).fileName(), sRaison));
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    // A refused file must not leave a descriptor behind, even when the refusal comes after the
    // open.
    QCOMPARE(DescripteursOuverts(sChemin), 0);
}

// Root reads any file: the open runs in a child process that has become an ordinary user.
void TestOuverture::VerifieEchecSansDroits(const QString& sChemin)
{
    // An ordinary user can test the refusal directly, unless the account has the privilege of
    // reading files in spite of their rights, in which case the test is skipped.
    if (::geteuid() != 0) {
        if (::access(QFile::encodeName(sChemin).constData(), R_OK) == 0)
            QSKIP("Ce compte lit les fichiers sans droit de lecture : le refus ne peut pas être provoqué.");
        VerifieEchec(sChemin, QStringLiteral("accès refusé"));
        return;
    }
    // Exit status for a child that could not change identity, distinct from 0 for success and 1
    // for a failed check.
    constexpr int nImpossible = 77;
    const pid_t enfant = ::fork();
    QVERIFY(enfant >= 0);
    if (enfant == 0) {
        // The order matters: groups and group number go first, because after setuid the process no
        // longer has the right to change them.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nUidPersonne) != 0 || ::setuid(nUidPersonne) != 0)
            ::_exit(nImpossible);
        // A failed QCOMPARE merely returns from VerifieEchec, so the result is read from Qt Test
        // and handed to the parent as the exit status. _exit then ends the child without running
        // destructors, which would remove the temporary folder the parent still uses, and without
        // going on to the remaining tests.
        VerifieEchec(sChemin, QStringLiteral("accès refusé"));
        ::_exit(QTest::currentTestFailed() ? 1 : 0);
    }
    int statut = 0;
    QCOMPARE(::waitpid(enfant, &statut, 0), enfant);
    // A child killed by a signal has no exit status and counts as a failure.
    QVERIFY(WIFEXITED(statut));
    if (WEXITSTATUS(statut) == nImpossible)
        QSKIP("Le test tourne en root et ne peut pas prendre l'identité 65534 : le refus ne peut pas être provoqué.");
    QCOMPARE(WEXITSTATUS(statut), 0);
}

void TestOuverture::memoireInsuffisante_rienNeChange()
{
    if (SousAddressSanitizer())
        QSKIP("Sous AddressSanitizer, une allocation refusée arrête le programme au lieu de lever std::bad_alloc.");
    const QString sChemin = Chemin(QStringLiteral("gros.img"));
    {
        QFile fichier(sChemin);
        // 1 GiB, four times the 256 MiB of room left below, so loading it whole cannot succeed.
        QVERIFY(fichier.open(QIODevice::WriteOnly) && fichier.resize(qint64(1) << 30));
    }
    // Done before the limit is lowered, while memory is still plentiful.
    PrepareDocumentModifie();
    rlimit limite{};
    QCOMPARE(::getrlimit(RLIMIT_AS, &limite), 0);
    const rlimit avant = limite;
    // Room for the test's own small needs, not for the file.
    limite.rlim_cur = MemoireVirtuelle() + (rlim_t(256) << 20);
    // The soft limit alone is lowered; the hard one stays, so that the process may raise the soft
    // limit again afterwards.
    QCOMPARE(::setrlimit(RLIMIT_AS, &limite), 0);
    VerifieEchec(sChemin, QStringLiteral("mémoire insuffisante"));
    // Reached even when a check in VerifieEchec fails, since that returns from the helper alone.
    // Without it the following tests would run short of memory.
    QCOMPARE(::setrlimit(RLIMIT_AS, &avant), 0);
}

void TestOuverture::fichierDe2Gio_moins1()
{
    if (!Peut2Gio())
        QSKIP("2 Gio de mémoire ne peuvent pas être alloués ici : le fichier de 2^31 - 1 octets ne peut pas être chargé.");
    const QString sChemin = Chemin(QStringLiteral("max.img"));
    {
        QFile fichier(sChemin);
        // The largest size accepted, one byte under the one refused as too big.
        QVERIFY(fichier.open(QIODevice::WriteOnly) && fichier.resize(n2Gio - 1));
    }
    Ouvre(sChemin);
    QVERIFY2(plateforme->messages.tErreurs.isEmpty(), qPrintable(plateforme->messages.tErreurs.join(u'\n')));
    QCOMPARE(form->doc.tOctets.Taille(), 2147483647);
    QCOMPARE(form->lblTaille->Caption(), QStringLiteral("2147483647 octets"));
    // 2,147,483,647 bytes make 8,388,607 full pages and one of 255 bytes. The last page starts at
    // 8,388,607 × 256 = 0x7FFFFF00.
    QCOMPARE(form->cbo->count(), 8388608);
    QCOMPARE(form->cbo->itemText(8388607), QStringLiteral("7FFFFF00                    8388607"));
    QCOMPARE(form->grd->Rows(), 17);

    // The last page, chosen from the drop-down.
    form->cbo->showPopup();
    auto* vue = QApplication::activePopupWidget()->findChild<QAbstractItemView*>();
    // End goes to the last entry and Return chooses it, as a user would from the keyboard.
    QTest::keyClick(vue, Qt::Key_End);
    QTest::keyClick(vue, Qt::Key_Return);
    QCOMPARE(form->cbo->ListIndex(), 8388607);
    const Grille* grd = form->grd;
    QCOMPARE(grd->Rows(), 17);
    // The last line starts at 0x7FFFFFF0 and lacks its sixteenth byte. The resized file reads as
    // zeros, shown as "00" in the cells and as dots in the text column.
    QCOMPARE(grd->TexteCellule(16, 0), QStringLiteral("7FFFFFF0"));
    for (int c = 1; c <= 15; ++c)
        QCOMPARE(grd->TexteCellule(16, c), QStringLiteral("00"));
    QVERIFY(grd->TexteCellule(16, 16).isEmpty());
    QCOMPARE(grd->TexteCellule(16, 17), QString(15, u'.'));
    QCOMPARE(form->lblOffset->Caption(), QStringLiteral("7FFFFF00"));
    // Column 15 is the fifteenth byte of the line: 0x7FFFFFF0 + 14 = 0x7FFFFFFE, the last offset
    // in the file.
    CliqueCellule(form->grd, 16, 15);
    QCOMPARE(form->lblOffset->Caption(), QStringLiteral("7FFFFFFE"));
    QCOMPARE(form->lblAsc->Caption(), QStringLiteral("0"));
}

QTEST_MAIN(TestOuverture)
#include "test_ouverture_fenetre.moc"
