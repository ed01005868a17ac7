#pragma once

#include "files/IdentiteFichier.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>

// What reading a file asks of the system, and nothing more: open a path without ever
// waiting, learn from the open file itself what it is, and read it at given positions,
// from several threads at once. The reading loop (files/LectureFichier.cpp) is the same
// on every system; one implementation of this header per system sits beside it
// (SystemeLecturePosix.cpp, SystemeLectureWindows.cpp).
//
// Errors are the system's error numbers as RaisonSysteme (files/RaisonSysteme.h) turns
// them into French: errno values (a Windows implementation maps its own codes onto the
// nearest errno value, or passes them through unchanged where none fits).

// What the open file is, as the system knows it from the open file, not from its path.
enum class GenreFichier {
    Ordinaire, // a regular file: the only kind that is read
    Dossier,
    Tube,        // a FIFO or a socket: reading it could wait for ever
    Peripherique, // a character or block device: reading it could never end
    Autre,
};

struct DescriptionFichier
{
    GenreFichier genre = GenreFichier::Autre;
    // The length the system reports. Files of /proc and some others report 0 (or a
    // round figure) and hold something else: such lengths are a hint, not a promise.
    qint64 nTaille = 0;
    // Volume, index, length and modification time of the open file itself; whether the
    // path it was opened by is a symbolic link, and that link's text.
    IdentiteFichier identite;
};

// One file open for reading; closed when this is destroyed or replaced. Not copyable:
// one owner closes it once.
class FichierSysteme
{
public:
    FichierSysteme() = default;
    ~FichierSysteme();
    FichierSysteme(FichierSysteme&& autre) noexcept;
    FichierSysteme& operator=(FichierSysteme&& autre) noexcept;
    FichierSysteme(const FichierSysteme&) = delete;
    FichierSysteme& operator=(const FichierSysteme&) = delete;

    // Opens sChemin for reading, links followed by the system itself (so its own
    // protections apply), not inherited by programs started later, and without waiting:
    // a FIFO without a writer or a device opens at once, to be refused by its genre.
    // 0, or the error number; on failure nothing is open.
    int Ouvre(const QString& sChemin);

    // What the open file is. sChemin is the path it was opened by, looked at only to
    // tell whether it is a link (the rest comes from the open file). 0, or the error
    // number.
    int Decrit(const QString& sChemin, DescriptionFichier& description) const;

    // Reads up to nOctets bytes from position nPosition into pDestination, without using
    // or moving a shared position: any number of threads may read the same open file at
    // once. The count read (0 at the end of the file, fewer than asked when the end is
    // near), or minus the error number. Never waits on a file that has no data yet: an
    // error (EAGAIN) instead.
    qint64 LitA(void* pDestination, qint64 nOctets, qint64 nPosition) const;

private:
    void Ferme() noexcept;

    // The descriptor, or the handle, of the open file; -1 when none is open.
    std::intptr_t nPoignee = -1;
};
