#include "tests/support/Sommes.h"

#include "checksum/Algorithme.h"
#include "checksum/FenetreSommes.h"
#include "checksum/ModeleSommes.h"
#include "checksum/Somme.h"

#include <QTableView>

#include <atomic>

QStringList SommesDe(const QByteArray& octets)
{
    const std::span<const std::uint8_t> t(reinterpret_cast<const std::uint8_t*>(octets.constData()),
                                          static_cast<std::size_t>(octets.size()));
    const std::atomic<bool> arret{false};
    std::atomic<std::int64_t> faits{0};
    QStringList tSommes;
    for (const Algorithme a : tAlgorithmes)
        tSommes << CalculeSomme(a, t, arret, faits).value_or(QString());
    return tSommes;
}

QStringList SommesMontrees(const FenetreSommes* f)
{
    const auto* modele = static_cast<const ModeleSommes*>(f->tbl->model());
    QStringList tSommes;
    for (int l = 0; l < modele->rowCount(); ++l)
        tSommes << modele->Somme(l);
    return tSommes;
}

QStringList CellulesMontrees(const FenetreSommes* f)
{
    QStringList tCellules;
    for (int l = 0; l < f->tbl->model()->rowCount(); ++l)
        tCellules << f->tbl->model()->index(l, 0).data().toString();
    return tCellules;
}
