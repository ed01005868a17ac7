#pragma once

#include "app/TableauOctets.h"
#include "files/ChangementFichier.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

// The document: its bytes, which of them are changed since the last open or save, and
// what the save needs to know of its file. Every change of bytes goes through
// ChangeOctets, and every change is told once by a signal, so that whatever shows the
// document (the page view, the value panel, any other window) follows it.
class Document : public QObject
{
    Q_OBJECT

    TableauOctets octets;
    std::unordered_set<std::int32_t> modifs;
    bool bOuvert = false;
    bool bFichierIncertain = false;

public:
    // How a byte shows: Modifie while an edit since the last open or save changed it and
    // is not undone.
    enum class Marque : std::uint8_t { Intact, Modifie };

    using QObject::QObject;

    const TableauOctets& tOctets = octets;
    // The offsets marked Modifie.
    const std::unordered_set<std::int32_t>& dicModifs = modifs;
    // Changed: a byte marked, or the file not known to hold any state of the document.
    bool bModifie() const { return !modifs.empty() || bFichierIncertain; }
    std::int32_t Taille() const { return octets.Taille(); }
    // A file is open: true from the first open on, an empty file included.
    bool EstOuvert() const { return bOuvert; }

    // The range [debut, debut + nouveaux.size()) takes the new bytes, and every byte of it
    // the mark (an edit marks Modifie) or its own mark from marques. OctetsChanges covers
    // the bytes whose value or mark changed; nothing is emitted when none did. The range
    // must lie within the document.
    //
    // An undo history keeps the marks exact at O(range) a step: a step that leads away
    // from the saved state (an edit or a redo after it, an undo before it) first reads
    // its range's marks with Marques and keeps them, then changes the bytes marked
    // Modifie; the step back toward the saved state changes them back with the marks
    // it kept. So an undone edit gives its range back the marks it had, bytes restored
    // across a save show changed, and a redo to the saved state shows them unchanged.
    // An edit that drops the saved state's branch (made after undoing past the save)
    // takes the saved state to be the state it branches from.
    void ChangeOctets(std::int32_t debut, std::span<const std::uint8_t> nouveaux, Marque marque = Marque::Modifie);
    void ChangeOctets(std::int32_t debut, std::span<const std::uint8_t> nouveaux, std::span<const Marque> marques);
    std::vector<Marque> Marques(std::int32_t debut, std::int32_t n) const;

    // An open: the bytes read replace the document, none marked, the file titled sTitre
    // (its name) known as it was read. Emits Remplace.
    void Charge(TableauOctets tNouveaux, const QString& sTitre, std::optional<FichierConnu> connu);
    // A save of the document as the file now known: no byte marked. Emits Enregistre,
    // even with none marked, as the saved state is where the marks start from again.
    void MarqueEnregistre(std::optional<FichierConnu> connu);
    // A save that may have left the file incomplete, or written it without the system
    // confirming it: the marks no longer tell how the file differs, and every state,
    // undone or redone, counts as changed until a save succeeds (or another open).
    void MarqueFichierIncertain(std::optional<FichierConnu> connu);
    bool FichierIncertain() const { return bFichierIncertain; }

    // What the save needs. sFichierEnreg: the path the next save writes, empty until one
    // is chosen after an open. sExtension: the save dialog's pattern from the title.
    // fichierConnu: the file that the document last read or saved, so that a save to the
    // same path first checks that no other program changed it since (after a save that
    // may have left it incomplete, as that save left it); nothing when unknown.
    QString sTitre;
    QString sFichierEnreg;
    QString sExtension;
    std::optional<FichierConnu> fichierConnu;

Q_SIGNALS:
    void OctetsChanges(std::int32_t debut, std::int32_t n);
    void Remplace();
    void Enregistre();

private:
    template <typename MarqueDe>
    void Applique(std::int32_t debut, std::span<const std::uint8_t> nouveaux, MarqueDe marqueDe);
};
