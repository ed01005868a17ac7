#pragma once

#include "checksum/Algorithme.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

// What a run of checksums was computed for (the range, given by its first offset and
// its length) and its results, in the order the algorithms were asked for, each as
// Empreinte::Hexa gives it (empty for one that the library refuses).
struct ResultatSommes
{
    std::int64_t nDebut = 0;
    std::int64_t nTaille = 0;
    std::vector<std::pair<Algorithme, QString>> tSommes;
};

// Several checksums of the same bytes at once, each on a thread of its own, for a window
// that follows the document. Lance starts a run, dropping the one before; while it runs,
// Avance tells how far its slowest checksum has come, and at its end Termine hands the
// results, both on the thread that owns this object. Abandonne stops the run within a
// slice of each checksum and waits for its threads to end. The bytes are read, never
// written, while a run goes on: they must stay in place and unchanged until Termine or
// until Abandonne returns, so a window calls Abandonne before the bytes change or go,
// and Lance again afterwards. No signal of a run comes once it is dropped.
class CalculSommes : public QObject
{
    Q_OBJECT

public:
    explicit CalculSommes(QObject* parent = nullptr);
    ~CalculSommes() override;

    void Lance(std::span<const std::uint8_t> octets, std::int64_t nDebut,
               std::span<const Algorithme> algorithmes = tAlgorithmes);
    void Abandonne();
    bool EnCours() const { return course != nullptr; }

Q_SIGNALS:
    void Avance(qint64 nFaits, qint64 nTotal);
    void Termine(const ResultatSommes& resultat);

private:
    struct Course;
    void Demarre(Course& c);
    void SignaleAvance();
    void Recueille(quint64 nCourse);

    std::unique_ptr<Course> course;
    quint64 nCourse = 0;
    QTimer minuterie;
};
