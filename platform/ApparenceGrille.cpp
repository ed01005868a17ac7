#include "platform/ApparenceGrille.h"

#include "platform/Couleurs.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include <QPainter>
#include <QStyleOptionHeader>

int StyleGrille::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* retour) const
{
    if (hint == SH_Table_GridLineColor)
        return static_cast<int>(CouleurBGR(couleurs::Fond).rgba());
    return QProxyStyle::styleHint(hint, option, widget, retour);
}

void StyleGrille::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    const auto* entete = qstyleoption_cast<const QStyleOptionHeader*>(option);
    if (element != CE_Header || !entete) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect r = entete->rect;
    painter->fillRect(r, CouleurBGR(couleurs::Fond));
    painter->setPen(CouleurBGR(couleurs::Texte));
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    QStyleOptionHeader texte = *entete;
    texte.rect = r.adjusted(2, 0, -3, -1);
    QProxyStyle::drawControl(CE_HeaderLabel, &texte, painter, widget);
}

QString DelegueGrille::displayText(const QVariant& valeur, const QLocale& langue) const
{
    QString s = QStyledItemDelegate::displayText(valeur, langue);
    s.replace(QChar(0x00AD), QChar(u'-'));
    return s;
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
    tbl->setItemDelegate(new DelegueGrille(tbl));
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


void PrepareTableFixe(QTableView* tbl, QAbstractItemView::SelectionBehavior comportement, int nLargeurNoms,
                      int nLargeurColonnes, int nHauteurLigne)
{
    tbl->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbl->setSelectionMode(QAbstractItemView::SingleSelection);
    tbl->setSelectionBehavior(comportement);
    tbl->setTabKeyNavigation(false);
    tbl->setWordWrap(false);
    tbl->setCornerButtonEnabled(false);
    tbl->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tbl->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FixeEntete(tbl->horizontalHeader(), nLargeurColonnes);
    FixeEntete(tbl->verticalHeader(), nHauteurLigne);
    tbl->horizontalHeader()->setFixedHeight(nHauteurLigne);
    tbl->verticalHeader()->setFixedWidth(nLargeurNoms);
    HabilleCommeLaGrille(tbl);
}
