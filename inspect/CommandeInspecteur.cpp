#include "inspect/CommandeInspecteur.h"

#include "app/Form1.h"
#include "inspect/Inspecteur.h"
#include "platform/Centrage.h"
#include "platform/MenuGrille.h"

#include <QKeySequence>

void AjouteCommandeInspecteur(Form1& form)
{
    form.mnuGrille->Ajoute("mnuGrilleInspecteur", QStringLiteral("Inspecteur"), {QKeySequence(Qt::CTRL | Qt::Key_I)},
                           [&form] { form.MontreInspecteur(); });
}

void Form1::MontreInspecteur()
{
    // One window, made at its first opening and kept, hidden, once closed; until then
    // nothing follows the document for it.
    auto* fenetre = findChild<Inspecteur*>(QString(), Qt::FindDirectChildrenOnly);
    if (!fenetre) {
        SourceInspecteur source{
            [this] {
                return doc.EstOuvert() ? std::span<const std::uint8_t>(doc.tOctets.Donnees(), doc.Taille())
                                       : std::span<const std::uint8_t>();
            },
            [this] { return OffsetCellule(); }, [this](std::int32_t offset) { MontreOffset(offset); }};
        fenetre = new Inspecteur(std::move(source), plateforme.messages, this);
        // The moves of the current cell, a page shown, bytes changed by an edit, an undo
        // or a paste, another file: each reads the at most 8 bytes again.
        connect(this, &Form1::CelluleChangee, fenetre, &Inspecteur::Actualise);
        connect(&doc, &Document::OctetsChanges, fenetre, &Inspecteur::Actualise);
        connect(&doc, &Document::Recharge, fenetre, &Inspecteur::Actualise);
        PlaceACote(*fenetre, *this);
    }
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}
