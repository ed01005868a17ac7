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

public:
    // How a byte shows: Modifie while an edit since the last open or save changed it and
    // is not undone.
    enum class Marque : std::uint8_t { Intact, Modifie };

    using QObject::QObject;

    const TableauOctets& tOctets = octets;
    // The offsets marked Modifie.
    const std::unordered_set<std::int32_t>& dicModifs = modifs;
    bool bModifie() const { return !modifs.empty(); }
    std::int32_t Taille() const { return octets.Taille(); }
    // A file is open: true from the first open on, an empty file included.
    bool EstOuvert() const { return bOuvert; }

    // The range [debut, debut + nouveaux.size()) takes the new bytes and every byte of it
    // the mark (an edit marks Modifie). An undo history restores exact marks with the
    // second form, one mark per byte, read beforehand with Marques: undoing an edit
    // gives its range back the marks it had; undoing it across a save marks it Modifie;
    // redoing to the saved state gives back the marks read as it was left.
    // OctetsChanges covers the bytes whose value or mark changed; nothing when none did.
    // The range must lie within the document.
    void ChangeOctets(std::int32_t debut, std::span<const std::uint8_t> nouveaux, Marque marque = Marque::Modifie);
    void ChangeOctets(std::int32_t debut, std::span<const std::uint8_t> nouveaux, std::span<const Marque> marques);
    std::vector<Marque> Marques(std::int32_t debut, std::int32_t n) const;

    // An open: the bytes read replace the document, none marked, the file titled sTitre
    // (its name) known as it was read. Emits Remplace.
    void Charge(TableauOctets tNouveaux, const QString& sTitre, std::optional<FichierConnu> connu);
    // A save of the document as the file now known: no byte marked. Emits Enregistre,
    // even with none marked, as the saved state is where the marks start from again.
    void MarqueEnregistre(std::optional<FichierConnu> connu);

    // What the save needs. sFichierEnreg: the path the next save writes, empty until one
    // is chosen after an open. sExtension: the save dialog's pattern from the title.
    // fichierConnu: the file that the document last read or saved, so that a save to the
    // same path first checks that no other program changed it since; nothing when
    // unknown, or after a save that may have left the file incomplete.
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
