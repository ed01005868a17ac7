#pragma once

#include <QString>
#include <QTableWidget>

#include <cstdint>
#include <memory>

class QMainWindow;
class QWidget;

// The same work done the plainest way, against which Byteloupe's figures are held.

// One read() of the whole file into a buffer left uninitialised. The buffer is handed
// back, so that giving its memory back stays out of the time.
double LectureNue(const QString& sChemin, qint64 nTaille, std::unique_ptr<char[]>& pTampon);

// One write() of the bytes to a new file in the folder of sCible, fsync, rename over
// sCible; then, with bDossier, fsync of the folder, which makes the rename durable.
double EcritureNue(const QString& sCible, const std::uint8_t* pOctets, qint64 nTaille, bool bDossier = false);

// A QTableWidget of the grid's 17 x 18 cells (a header row and 16 rows), with the grid's
// size, font and column widths, alone in its window.
class TableNue : public QTableWidget
{
public:
    explicit TableNue(const QTableView& modele);
    // Writes a page of 256 bytes starting at offset nDebut into every cell.
    void Remplit(const std::uint8_t* pPage, std::int32_t nDebut);
};

// A QMainWindow with a menu bar and a QTableWidget, of the main window's size, shown
// and painted.
std::unique_ptr<QMainWindow> FenetreNue(QSize taille);

// Handles events until the window has painted once.
void AttendPeinture(QWidget& fenetre);
