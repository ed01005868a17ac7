#pragma once

#include "document/Hote.h"
#include "tests/support/PlateformeScriptee.h"

#include <QList>
#include <QPair>
#include <QWidget>

#include <vector>

// A host for a feature window tested alone: bytes in memory (t, or vue when set), a
// current offset and a selection the test sets, and a record of what the window asked.
class HoteDeTest : public Hote
{
public:
    std::vector<std::uint8_t> t;
    std::span<const std::uint8_t> vue;
    std::optional<std::int32_t> nCourant;
    std::optional<Plage> selection;
    mutable int nLectures = 0;
    std::vector<std::int32_t> tMontres;
    // Each selected range; the current offset goes to its first byte.
    QList<QPair<int, int>> tSelectionnees;
    struct Ecriture
    {
        std::vector<Plage> tPlages;
        std::vector<std::uint8_t> nouveaux;
    };
    std::vector<Ecriture> tEcritures;
    int nInterruptions = 0;
    Document doc;
    QWidget fenetre;
    BoiteMessageScriptee messages;

    const Document& Doc() const override { return doc; }
    std::span<const std::uint8_t> Octets() const override
    {
        ++nLectures;
        return vue.data() ? vue : std::span<const std::uint8_t>(t);
    }
    std::optional<std::int32_t> OffsetCourant() const override { return nCourant; }
    std::optional<Plage> PlageSelection() const override { return selection; }
    void InterromptFrappe() override { ++nInterruptions; }
    void MontreOffset(std::int32_t offset) override { tMontres.push_back(offset); }
    void Selectionne(Plage plage) override
    {
        tSelectionnees.append({plage.debut, plage.n});
        nCourant = plage.debut;
    }
    void Ecrit(std::span<const Plage> plages, std::span<const std::uint8_t> nouveaux) override
    {
        tEcritures.push_back({{plages.begin(), plages.end()}, {nouveaux.begin(), nouveaux.end()}});
    }
    QWidget& Fenetre() override { return fenetre; }
    BoiteMessage& Messages() override { return messages; }
};
