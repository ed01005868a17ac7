#include "inspect/ApparenceTableau.h"

#include "platform/Couleurs.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QWidget>

QWidget* DelegueValeur::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& i) const
{
    QWidget* champ = DelegueGrille::createEditor(parent, option, i);
    const QAbstractItemModel* modele = i.model();
    champ->setObjectName(QStringLiteral("txtValeur"));
    champ->setAccessibleName(modele->headerData(i.row(), Qt::Vertical).toString() + QStringLiteral(", ")
                             + modele->headerData(i.column(), Qt::Horizontal).toString());
    return champ;
}

void HabilleCommeLaGrille(QTableView* tbl)
{
    QPalette p = tbl->palette();
    p.setColor(QPalette::Base, CouleurBGR(couleurs::Blanc));
    p.setColor(QPalette::Window, CouleurBGR(couleurs::Fond));
    p.setColor(QPalette::Text, CouleurBGR(couleurs::Texte));
    for (const auto groupe : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(groupe, QPalette::Highlight, CouleurBGR(couleurs::Selection));
        p.setColor(groupe, QPalette::HighlightedText, CouleurBGR(couleurs::Texte));
    }
    tbl->setPalette(p);
    auto* style = new StyleGrille(QApplication::style()->name());
    style->setParent(tbl);
    tbl->setStyle(style);
    tbl->horizontalHeader()->setStyle(style);
    tbl->verticalHeader()->setStyle(style);
    tbl->setItemDelegate(new DelegueValeur(tbl));
}

void FixeEntete(QHeaderView* entete, int nTaille)
{
    entete->setSectionsClickable(false);
    entete->setSectionsMovable(false);
    entete->setHighlightSections(false);
    entete->setSectionResizeMode(QHeaderView::Fixed);
    entete->setMinimumSectionSize(1);
    entete->setDefaultSectionSize(nTaille);
}
