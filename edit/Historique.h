#pragma once

#include "document/Document.h"

#include "document/Plage.h"

#include <QObject>

#include <cstdint>
#include <optional>
#include <memory>
#include <span>
#include <vector>

class EtapeOctets;

// The edit history of the document: every change of bytes is one step that keeps its
// ranges' old and new bytes only, so that it costs what it changed (edit/EtapeOctets.h).
// A run of typed bytes is one step while each byte follows the previous one and nothing
// else happened.
//
// Red stays exact as document/Document.h sets out: the saved state is a position of the
// stack; a step that moves the document away from it (an edit, a redo after it, an undo
// before it) keeps its range's marks and marks the bytes it changes; the step back
// toward it gives back the marks kept. An edit made after undoing past a save drops the
// saved state's branch: the position it branches from then stands for the saved state.
class Historique : public QObject
{
    Q_OBJECT

public:
    explicit Historique(Document& doc, QObject* parent = nullptr);
    ~Historique() override;

    // The bytes from debut change to nouveaux: one step; none when nothing changes.
    void Ecrit(std::int32_t debut, std::span<const std::uint8_t> nouveaux);
    // Many ranges as one step, undone and redone at once (a replace-all, a fill): the
    // ranges lie in increasing order and apart, each taking the next bytes of nouveaux
    // in turn. The document tells the change once.
    void Ecrit(std::span<const Plage> plages, std::span<const std::uint8_t> nouveaux);
    // One typed byte: it joins the previous typed step when it follows it and nothing
    // was cut since.
    void Tape(std::int32_t offset, std::uint8_t b);
    // Something else happened: the next typed byte starts a step of its own.
    void Coupe() { ++nSerie; }

    bool PeutAnnuler() const { return nIndex > 0; }
    bool PeutRetablir() const { return nIndex < Etapes(); }
    // The first offset of the step undone or redone; nothing when there is none.
    std::optional<std::int32_t> Annule();
    std::optional<std::int32_t> Retablit();
    int Etapes() const { return static_cast<int>(tEtapes.size()); }

private:
    void Pousse(std::unique_ptr<EtapeOctets> etape);
    // A step's bytes go in (bRetablit) or back, and their marks follow the count;
    // nPosition is the step's own place in the stack, from 1.
    void Applique(EtapeOctets& etape, bool bRetablit, int nPosition);
    void Vide();
    void MarqueEnregistre();

    Document& doc;
    // The steps, and how many of them are done: those from nIndex on are undone.
    std::vector<std::unique_ptr<EtapeOctets>> tEtapes;
    int nIndex = 0;
    // The stack position of the saved state, or where the branch holding it was cut.
    int nIndexEnregistre = 0;
    int nSerie = 0;
};
