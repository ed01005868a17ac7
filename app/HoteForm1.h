#pragma once

#include "document/Hote.h"

class Form1;

// The main window as the feature windows' host.
class HoteForm1 : public Hote
{
    Q_OBJECT

public:
    HoteForm1(Form1& form, BoiteMessage& messages);

    const Document& Doc() const override;
    std::span<const std::uint8_t> Octets() const override;
    std::optional<std::int32_t> OffsetCourant() const override;
    std::optional<Plage> PlageSelection() const override;
    void InterromptFrappe() override;
    void MontreOffset(std::int32_t offset) override;
    void Selectionne(Plage plage) override;
    void Ecrit(std::span<const Plage> plages, std::span<const std::uint8_t> nouveaux) override;
    QWidget& Fenetre() override;
    BoiteMessage& Messages() override;

private:
    Form1& form;
    BoiteMessage& messages;
};
