#include "tests/support/Edition.h"

#include "app/Form1.h"
#include "edit/Form2.h"
#include "platform/Grille.h"
#include "tests/support/PlateformeScriptee.h"

#include <QAction>
#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

void OuvreParLeMenu(Form1& form, PlateformeScriptee& plateforme, const QString& sChemin)
{
    plateforme.fichiers.tReponses.push_back(sChemin);
    form.mnuOuvrir->trigger();
}

void ModifieOctet(Form1& form, std::int32_t offset, std::uint8_t b)
{
    form.doc.ChangeOctets(offset, {&b, 1});
}

void MarqueOctets(Form1& form, std::initializer_list<std::int32_t> tOffsets, Document::Marque marque)
{
    for (const std::int32_t o : tOffsets) {
        const std::uint8_t b = form.doc.tOctets[o];
        form.doc.ChangeOctets(o, {&b, 1}, marque);
    }
}

void CliqueCellule(Grille* grd, int ligne, int colonne)
{
    const QModelIndex i = grd->model()->index(ligne - 1, colonne);
    grd->scrollTo(i);
    QTest::mouseClick(grd->viewport(), Qt::LeftButton, {}, grd->visualRect(i).center());
}

void PiloteForm2::Arme(std::function<void(Form2&)> action)
{
    QTimer::singleShot(0, &contexte, [this, action = std::move(action)] {
        auto* dialogue = qobject_cast<Form2*>(QApplication::activeModalWidget());
        if (!dialogue)
            return;
        ++nOuvertures;
        tTitres << dialogue->windowTitle();
        const auto fermeture = qScopeGuard([dialogue] { dialogue->close(); });
        if (action)
            action(*dialogue);
    });
}
