#include "edit/Edition.h"

#include "document/Document.h"
#include "edit/FormatsPressePapiers.h"
#include "edit/FrappeGrille.h"
#include "edit/Historique.h"
#include "platform/Plateforme.h"
#include "view/Selection.h"
#include "view/VuePage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>

// Copy and paste through the system clipboard, in the forms of edit/FormatsPressePapiers.h.

namespace {

// The clipboard is not a file: past this a copy is refused rather than held in memory
// three or six times over.
constexpr std::int32_t nCopieMax = 16 * 1024 * 1024;

QString Nombre(std::int64_t n)
{
    return QLocale(QLocale::French).toString(static_cast<qlonglong>(n));
}

} // namespace

void Edition::Copie(FormeCopie forme)
{
    frappe.InterromptFrappe();
    const std::optional<Plage> plage = selection.PlageSelection();
    if (!plage)
        return;
    if (plage->n > nCopieMax) {
        messages.MontreErreur(
            fenetre,
            QStringLiteral("La sélection compte %1 octets : on ne peut en copier plus de %2 (16 Mio) à la fois.")
                .arg(Nombre(plage->n), Nombre(nCopieMax)),
            QStringLiteral("Byteloupe"));
        return;
    }
    const std::span<const std::uint8_t> octets(doc.tOctets.Donnees() + plage->debut, static_cast<std::size_t>(plage->n));
    auto* donnees = new QMimeData;
    switch (forme) {
    // Plain ASCII text as it is: no wide copy of up to 48 MiB of characters.
    case FormeCopie::Hexa: donnees->setData(QStringLiteral("text/plain"), EnPairesHexa(octets)); break;
    case FormeCopie::Texte: donnees->setText(EnTexte(octets)); break;
    case FormeCopie::TableauC: donnees->setData(QStringLiteral("text/plain"), EnTableauC(octets)); break;
    }
    QGuiApplication::clipboard()->setMimeData(donnees);
}

void Edition::Colle()
{
    frappe.InterromptFrappe();
    const std::optional<Plage> plage = selection.PlageSelection();
    if (!plage)
        return;
    const std::optional<std::vector<std::uint8_t>> octets = LitHexa(QGuiApplication::clipboard()->text());
    if (!octets) {
        messages.MontreErreur(fenetre, QStringLiteral("Le presse-papiers ne contient pas d'octets en hexadécimal."),
                                         QStringLiteral("Byteloupe"));
        return;
    }
    // Pasting overwrites: the file keeps its length.
    const std::int64_t nPlace = std::int64_t(doc.Taille()) - plage->debut;
    if (std::int64_t(octets->size()) > nPlace) {
        messages.MontreErreur(
            fenetre,
            QStringLiteral("Le presse-papiers contient %1 octets, mais %2 seulement tiennent d'ici à la fin du "
                           "fichier : rien n'a été collé.")
                .arg(Nombre(static_cast<std::int64_t>(octets->size())), Nombre(nPlace)),
            QStringLiteral("Byteloupe"));
        return;
    }
    selection.Finit();
    historique.Ecrit(plage->debut, *octets);
    vue.MontreOffset(plage->debut);
}
