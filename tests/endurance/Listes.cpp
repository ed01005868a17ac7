/*
 * Describes the use of a drop-down list as a series of strokes, which the functions here build,
 * foresee and play. Chemin draws strokes that lead from one entry to another, Selections works out
 * from them which entries get chosen, and Joue sends them to the real box. Selections and Joue
 * must read a stroke in the same way, and Chemin relies on the same moves, so a change to one kind
 * of stroke concerns all three.
 */
#include "tests/endurance/Session.h"

#include "platform/ListeDeroulante.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>
#include <QTest>

// The drop-down list boxes of the window and of the new-value dialog, stroke by stroke.

namespace {

constexpr int nEntreesVisibles = 10; // rows in sight in a drop-down (Qt's default)

} // namespace

QString Nom(const Frappe& f)
{
    switch (f.type) {
    case Frappe::ToucheBoite: return QStringLiteral("touche %1").arg(f.n, 0, 16);
    case Frappe::Ouvre: return QStringLiteral("ouvre(%1)").arg(f.n);
    case Frappe::ToucheListe: return QStringLiteral("liste touche %1").arg(f.n, 0, 16);
    case Frappe::Defile: return QStringLiteral("défile %1").arg(f.n);
    case Frappe::CliqueLigne: return QStringLiteral("clic %1").arg(f.n);
    case Frappe::SurvoleLigne: return QStringLiteral("survol %1").arg(f.n);
    }
    return {};
}

// Replays the strokes on two positions: courant, the box's entry, negative when there is none, and
// ligne, the row designated in the open list. From entry 3 of 10, Down twice on the closed box
// gives 4 then 5.
std::vector<int> Selections(const std::vector<Frappe>& tFrappes, int courant, int nEntrees, bool bActive)
{
    std::vector<int> tChoix;
    const int nVisibles = std::min(nEntrees, nEntreesVisibles);
    int ligne = 0; // the drop-down's current row
    const auto choisit = [&](int i) {
        // A move past either end, or onto the entry already chosen, selects nothing and is not
        // recorded.
        if (i >= 0 && i < nEntrees && i != courant) {
            courant = i;
            tChoix.push_back(i);
        }
    };
    for (const Frappe& f : tFrappes) {
        // A disabled box answers no stroke, and an empty list does not open, so whatever follows
        // is lost; Joue stops at the same point.
        if (!bActive || (f.type == Frappe::Ouvre && nEntrees == 0))
            break;
        switch (f.type) {
        case Frappe::ToucheBoite:
            // On the closed box the page keys move by one entry, unlike in the open list.
            if (f.n == Qt::Key_Up || f.n == Qt::Key_PageUp)
                choisit(courant - 1);
            else if (f.n == Qt::Key_Down || f.n == Qt::Key_PageDown)
                choisit(courant + 1);
            else if (f.n == Qt::Key_Home)
                choisit(0);
            else if (f.n == Qt::Key_End)
                choisit(nEntrees - 1);
            break;
        case Frappe::Ouvre: ligne = std::max(courant, 0); break;
        // Keys in the open list only move the designated row; Return or Enter chooses it. Escape
        // falls to the default and chooses nothing.
        case Frappe::ToucheListe:
            switch (f.n) {
            case Qt::Key_Up: ligne = std::max(0, ligne - 1); break;
            case Qt::Key_Down: ligne = std::min(nEntrees - 1, ligne + 1); break;
            case Qt::Key_PageUp: ligne = std::max(0, ligne - nVisibles); break;
            // With 25 entries and 10 in sight, row 3 goes to 13, then 23, then stops at 24.
            case Qt::Key_PageDown: ligne = std::min(nEntrees - 1, ligne + nVisibles); break;
            case Qt::Key_Home: ligne = 0; break;
            case Qt::Key_End: ligne = nEntrees - 1; break;
            case Qt::Key_Return:
            case Qt::Key_Enter: choisit(ligne); break;
            default: break;
            }
            break;
        case Frappe::Defile: break;
        case Frappe::SurvoleLigne: ligne = f.n; break;
        case Frappe::CliqueLigne: choisit(f.n); break;
        }
    }
    return tChoix;
}

// The strokes that bring a box from its entry to the target: keys on the closed box, or
// its drop-down by keys, by the scroll bar and a click, or by hovering and Enter.
std::vector<Frappe> TestEndurance::Chemin(int courant, int cible, int nEntrees, bool bDeroulante)
{
    std::vector<Frappe> t;
    // Keys needed directly, from Home and from End. From 10 to 45 among 50 entries they are 35, 46
    // and 5, so End and four moves up win. With no entry chosen, the first Down lands on row 0,
    // hence the one more.
    const int nDirect = courant < 0 ? cible + 1 : std::abs(cible - courant);
    const int nDebut = cible + 1;
    const int nFin = nEntrees - cible;
    // Beyond 40 keys by the shortest way, the open list is used even if it was not asked for.
    if (!bDeroulante && std::min({nDirect, nDebut, nFin}) <= 40) {
        const auto pas = [&](bool bBas, int n) {
            for (int i = 0; i < n; ++i) {
                // Either key will do, since both move the closed box by one entry.
                const bool bPage = hasard->Pourcent(30);
                t.push_back({Frappe::ToucheBoite,
                             bBas ? (bPage ? Qt::Key_PageDown : Qt::Key_Down) : (bPage ? Qt::Key_PageUp : Qt::Key_Up)});
            }
        };
        if (nDirect <= nDebut && nDirect <= nFin) {
            pas(cible > courant, nDirect);
        } else if (nDebut <= nFin) {
            t.push_back({Frappe::ToucheBoite, Qt::Key_Home});
            pas(true, cible);
        } else {
            t.push_back({Frappe::ToucheBoite, Qt::Key_End});
            pas(false, nEntrees - 1 - cible);
        }
        // Now and then one more key against the end of the list.
        if (cible == 0 && hasard->Pourcent(30))
            t.push_back({Frappe::ToucheBoite, Qt::Key_Up});
        if (cible == nEntrees - 1 && hasard->Pourcent(30))
            t.push_back({Frappe::ToucheBoite, Qt::Key_Down});
        return t;
    }
    const int nVisibles = std::min(nEntrees, nEntreesVisibles);
    t.push_back({Frappe::Ouvre, hasard->Entre(0, 3)});
    // 0 to 3 goes by keys, 4 to 6 by scrolling and a click, 7 to 9 by scrolling, hovering and
    // Return.
    const int nFacon = hasard->Entre(0, 9);
    if (nFacon < 4) {
        int ligne = std::max(courant, 0);
        while (ligne != cible) {
            const int ecart = cible - ligne;
            int cle = ecart > 0 ? Qt::Key_Down : Qt::Key_Up;
            // A page key is drawn only when the target is at least a page away, so it cannot jump
            // past it and each turn brings the row closer.
            if (std::abs(ecart) >= nVisibles && hasard->Pourcent(80))
                cle = ecart > 0 ? Qt::Key_PageDown : Qt::Key_PageUp;
            else if (cible == 0 && hasard->Pourcent(50))
                cle = Qt::Key_Home;
            else if (cible == nEntrees - 1 && hasard->Pourcent(50))
                cle = Qt::Key_End;
            t.push_back({Frappe::ToucheListe, cle});
            // These moves must match those of Selections, or the loop would end on a row other
            // than the one designated.
            ligne = cle == Qt::Key_Down   ? ligne + 1
                : cle == Qt::Key_Up       ? ligne - 1
                : cle == Qt::Key_PageDown ? std::min(nEntrees - 1, ligne + nVisibles)
                : cle == Qt::Key_PageUp   ? std::max(0, ligne - nVisibles)
                : cle == Qt::Key_Home     ? 0
                                          : nEntrees - 1;
        }
        t.push_back({Frappe::ToucheListe, hasard->Pourcent(50) ? Qt::Key_Return : Qt::Key_Enter});
    } else {
        // Picks a first row that leaves the target in sight, as the pointer can only reach visible
        // rows. For row 45 of 50 with 10 in sight, the draw gives 36 to 45, and the clamp brings
        // anything above 40 back to 40, showing 40 to 49.
        t.push_back({Frappe::Defile, std::clamp(cible - hasard->Entre(0, nVisibles - 1), 0, nEntrees - nVisibles)});
        if (nFacon < 7) {
            t.push_back({Frappe::CliqueLigne, cible});
        } else {
            t.push_back({Frappe::SurvoleLigne, cible});
            t.push_back({Frappe::ToucheListe, Qt::Key_Return});
        }
    }
    // Now and then the user thinks better of it.
    if (hasard->Pourcent(10)) {
        // The last stroke is the one that chooses, so putting Escape in its place closes the list
        // with the entry unchanged.
        t.pop_back();
        t.push_back({Frappe::ToucheListe, Qt::Key_Escape});
    }
    return t;
}

void TestEndurance::Joue(ListeDeroulante* boite, const std::vector<Frappe>& tFrappes, bool bDeroulable)
{
    // Looked up afresh at each use, because the view can be found only while a drop-down is open;
    // it is null otherwise.
    const auto vue = [] {
        QWidget* deroulante = QApplication::activePopupWidget();
        return deroulante ? deroulante->findChild<QAbstractItemView*>() : nullptr;
    };
    for (const Frappe& f : tFrappes) {
        switch (f.type) {
        case Frappe::ToucheBoite: QTest::keyClick(boite, Qt::Key(f.n)); break;
        case Frappe::Ouvre: {
            if (f.n == 0)
                QTest::mouseClick(boite, Qt::LeftButton);
            else if (f.n == 1)
                QTest::keyClick(boite, Qt::Key_F4);
            else if (f.n == 2)
                QTest::keyClick(boite, Qt::Key_Space);
            else
                QTest::keyClick(boite, Qt::Key_Down, Qt::AltModifier);
            // After a mismatch the remaining strokes would have no proper view to act on, so the
            // drop-down is hidden and the play ends.
            if ((vue() != nullptr) != bDeroulable) {
                Ecart(QStringLiteral("%1 : liste déroulée %2").arg(boite->objectName()).arg(vue() != nullptr));
                if (QWidget* deroulante = QApplication::activePopupWidget())
                    deroulante->hide();
                return;
            }
            // The list rightly stayed closed: the strokes meant for it are dropped.
            if (!bDeroulable)
                return;
            break;
        }
        case Frappe::ToucheListe: QTest::keyClick(vue(), Qt::Key(f.n)); break;
        case Frappe::Defile: vue()->verticalScrollBar()->setValue(f.n); break;
        case Frappe::CliqueLigne:
            QTest::mouseClick(vue()->viewport(), Qt::LeftButton, {},
                              vue()->visualRect(vue()->model()->index(f.n, 0)).center());
            break;
        case Frappe::SurvoleLigne: {
            // Two points of the row: the pointer may already stand on one of them, and
            // a pointer that does not move designates nothing.
            const QRect ligne = vue()->visualRect(vue()->model()->index(f.n, 0));
            QTest::mouseMove(vue()->viewport(), ligne.center() - QPoint(0, ligne.height() / 4));
            QTest::mouseMove(vue()->viewport(), ligne.center());
            break;
        }
        }
    }
    // Each series must leave the list closed. One left open would take the keys and clicks of the
    // next gesture, so it is hidden once reported.
    if (QWidget* deroulante = QApplication::activePopupWidget()) {
        Ecart(boite->objectName() + QStringLiteral(" : liste restée déroulée"));
        deroulante->hide();
    }
}
