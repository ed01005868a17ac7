#pragma once

#include "find/Ancres.h"
#include "find/Automate.h"
#include "find/Motif.h"
#include "find/OctetsRapides.h"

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

// Finds a pattern in a span of bytes. Candidates come from the pattern's anchors (see
// Ancres.h): memchr for a byte that the sample never holds, else a pair of positions
// tested together on 64 starts at a time (either case of a letter in the same pass),
// each candidate then verified.
// Where candidates flood a block (more verifying than a quarter of the bytes passed,
// beyond a margin), the anchors are chosen anew from the rest of the block, and kept for
// the next blocks; if they flood again, the rest of the block goes through the Shift-Or
// automaton, so that no input takes more than linear time.
class Chercheur
{
public:
    // motif holds 1 to Automate::nPositionsMax positions; octets outlive the scanner.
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
    // Gives visite every match in the document from left to right, overlapping ones
    // included, in one pass; false when stopped (those given before stay given).
    bool Visite(const ControleBalayage& controle, const std::function<void(std::int64_t)>& visite) const;

    // The anchors (none for a pattern of wildcards only); the benchmark and the tests
    // may put them elsewhere, e.g. on the bytes that flood, and keep them there through
    // the floods, so that the automaton alone bounds the work.
    std::optional<Ancres> Ancre() const { return ancres; }
    void FixeAncres(Ancres a, bool bGarde = false)
    {
        ancres = a;
        bGardeAncres = bGarde;
    }

    // Start positions per block: small enough that a stop is seen within a millisecond.
    static constexpr std::int64_t nBloc = 1 << 20;

private:
    // courantes: the anchors a block starts with, and those it leaves to the next one.
    template <typename Rencontre>
    std::int64_t AvantDansBloc(std::int64_t nDebut, std::int64_t nFin, std::optional<Ancres>& courantes,
                               Rencontre rencontre) const;
    // Every match of the document to rencontre, block by block; false when stopped.
    template <typename Rencontre>
    bool ParcourtTout(const ControleBalayage& controle, Rencontre rencontre) const;
    std::int64_t ArriereDansBloc(std::int64_t nDebut, std::int64_t nFin, std::optional<Ancres>& courantes) const;
    // Calls f with each candidate start in [nDebut, nFin), in order or from the last,
    // until it answers true; that start, or -1.
    template <typename F>
    std::int64_t ParcourtCandidats(const Ancres& a, std::int64_t nDebut, std::int64_t nFin, F f) const;
    template <typename F>
    std::int64_t ParcourtCandidatsArriere(const Ancres& a, std::int64_t nDebut, std::int64_t nFin, F f) const;
    OctetAncre Octet(std::size_t k) const;
    bool Verifie(std::int64_t nOffset, std::int64_t& nTravail) const;
    static std::int64_t Marge(std::int64_t nDebut, std::int64_t nFin);
    // The anchors for the bytes that the starts [nDebut, nFin) read.
    std::optional<Ancres> AncresDuBloc(std::int64_t nDebut, std::int64_t nFin) const;
    // Start positions in range: nFin cut to the last start that leaves room for the pattern.
    std::int64_t FinUtile(std::int64_t nFin) const;
    bool Continue(const ControleBalayage& controle) const;

    Motif motif;
    std::span<const std::uint8_t> octets;
    Automate automate;
    std::optional<Ancres> ancres;
    bool bGardeAncres = false;
};
