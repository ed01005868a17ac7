#pragma once

#include "find/Automate.h"
#include "find/Motif.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

// What a scan reports to, and hears from, the thread that waits for it.
struct ControleBalayage
{
    // Set to stop the scan; seen at every block (a millisecond at most).
    const std::atomic<bool>* pArret = nullptr;
    // Start positions looked at so far, added to block by block.
    std::atomic<std::int64_t>* pFaits = nullptr;
    // Called before every block: tests make a scan last with it.
    std::function<void()> ralenti;
};

// Finds a pattern in a span of bytes. Candidates come from the pattern's anchor, its
// position whose bytes are rarest in a sample of the document, found by memchr (or a
// two-byte scan for either case of a letter) and then verified. Where candidates flood
// a block (more verifying than a quarter of the block's bytes), the rest of the block
// goes through the Shift-Or automaton instead, so that no input takes more than linear
// time.
class Chercheur
{
public:
    // motif is not empty; octets outlive the scanner.
    Chercheur(const Motif& motif, std::span<const std::uint8_t> octets);

    enum class Fin { Trouve, Absent, Arrete };
    struct Resultat
    {
        Fin fin = Fin::Absent;
        std::int64_t nOffset = -1;
    };

    // The first match starting in [nDebut, nFin), or the last one.
    Resultat Suivant(std::int64_t nDebut, std::int64_t nFin, const ControleBalayage& controle) const;
    Resultat Precedent(std::int64_t nDebut, std::int64_t nFin, const ControleBalayage& controle) const;
    // Every match in the document, overlapping ones included; nothing when stopped.
    std::optional<std::int64_t> Compte(const ControleBalayage& controle) const;

    // The anchor's position in the pattern (none for a pattern of wildcards only); the
    // benchmark and the tests may put it elsewhere, e.g. on the byte that floods.
    std::optional<std::size_t> Ancre() const { return nAncre; }
    void FixeAncre(std::size_t i) { nAncre = i; }

    // Start positions per block: small enough that a stop is seen within a millisecond.
    static constexpr std::int64_t nBloc = 1 << 20;

private:
    template <typename Rencontre>
    std::int64_t AvantDansBloc(std::int64_t nDebut, std::int64_t nFin, Rencontre rencontre) const;
    std::int64_t ArriereDansBloc(std::int64_t nDebut, std::int64_t nFin) const;
    bool Verifie(std::int64_t nOffset, std::int64_t& nTravail) const;
    // Start positions in range: nFin cut to the last start that leaves room for the pattern.
    std::int64_t FinUtile(std::int64_t nFin) const;
    bool Continue(const ControleBalayage& controle) const;

    Motif motif;
    std::span<const std::uint8_t> octets;
    Automate automate;
    std::optional<std::size_t> nAncre;
};

// The position of the pattern whose bytes are rarest among a sample of the document;
// none when every position is a wildcard.
std::optional<std::size_t> AncreLaPlusRare(const Motif& motif, std::span<const std::uint8_t> octets);
