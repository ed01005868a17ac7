#pragma once

#include <QString>

#include <memory>

// The floors of opening: a file read whole the plainest ways, into memory that Byteloupe
// could also have used. Each gives back its buffer, so that freeing it stays out of the
// time, and allocates it inside the time, as the program must.

// Page-aligned memory from an anonymous mapping, unmapped when this is destroyed.
class TamponNu
{
public:
    explicit TamponNu(qint64 nTaille, bool bGrandesPages = false);
    ~TamponNu();
    TamponNu(const TamponNu&) = delete;
    TamponNu& operator=(const TamponNu&) = delete;

    char* Donnees() const { return pDonnees; }

private:
    char* pDonnees;
    qint64 nTaille;
};

// One thread, read() after read() from the start, into page-aligned memory.
double LectureNueAlignee(const QString& sChemin, qint64 nTaille, std::unique_ptr<TamponNu>& tampon);

// nFils threads, each pread()ing one contiguous part of the file (cut at 2 MiB
// boundaries) into page-aligned memory; with bGrandesPages, that memory is first
// offered to the system's huge pages (madvise MADV_HUGEPAGE).
double LectureNueParallele(const QString& sChemin, qint64 nTaille, int nFils, bool bGrandesPages,
                           std::unique_ptr<TamponNu>& tampon);
