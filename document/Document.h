#pragma once

#include "document/EnsembleOffsets.h"
#include "document/Plage.h"
#include "document/TableauOctets.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The document: its bytes, its title, and which of them are changed since the last open
// or save; what a save needs to know of the file is files/DocumentFichier's. Every change of bytes goes through
// ChangeOctets, and every change is told once by a signal, so that whatever shows the
// document (the page view, the value panel, any other window) follows it.
class Document : public QObject
{
    Q_OBJECT

    TableauOctets octets;
    EnsembleOffsets modifs;
    bool bOuvert = false;
    bool bFichierIncertain = false;

public:
    // How a byte shows: Modifie while an edit since the last open or save changed it and
    // is not undone.
    enum class Marque : std::uint8_t { Intact, Modifie };

    using QObject::QObject;

    const TableauOctets& tOctets = octets;
    // The offsets marked Modifie.
    const EnsembleOffsets& dicModifs = modifs;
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
    // Many ranges as one change: they lie in increasing order, apart, and each takes the
    // next bytes of nouveaux and marques in turn. One OctetsChanges tells them all, from
    // the first byte changed to the last, however many ranges there are.
    void ChangePlages(std::span<const Plage> plages, std::span<const std::uint8_t> nouveaux,
                      std::span<const Marque> marques);
    std::vector<Marque> Marques(std::int32_t debut, std::int32_t n) const;

    // An open: the bytes read replace the document, none marked, titled sTitre (the
    // file's name). Emits Recharge.
    void Charge(TableauOctets tNouveaux, const QString& sTitre);
    // A save of the document: no byte marked. Emits Enregistre, even with none marked,
    // as the saved state is where the marks start from again.
    void MarqueEnregistre();
    // A save that may have left the file incomplete, or written it without the system
    // confirming it: the marks no longer tell how the file differs, and every state,
    // undone or redone, counts as changed until a save succeeds (or another open).
    void MarqueFichierIncertain() { bFichierIncertain = true; }
    bool FichierIncertain() const { return bFichierIncertain; }

    QString sTitre;

Q_SIGNALS:
    // Told before any byte changes or an open replaces them, while the bytes are still
    // those that any work running outside the window's thread reads: such work stops on it.
    void VaChanger();
    void OctetsChanges(std::int32_t debut, std::int32_t n);
    // The document holds other bytes from an open: whatever showed it starts again.
    void Recharge();
    void Enregistre();

private:
    // The first and last offsets changed so far by a change, -1 before any.
    struct Etendue
    {
        std::int32_t premier = -1;
        std::int32_t dernier = -1;
    };
    template <typename MarqueDe>
    void Applique(std::int32_t debut, std::span<const std::uint8_t> nouveaux, MarqueDe marqueDe, Etendue& e);
    void Signale(const Etendue& e);
};
