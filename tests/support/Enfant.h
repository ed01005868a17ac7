#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// Faults for one child process alone: a private mount, a size limit, a system call
// made to fail. The child reports what it saw to the test through a pipe.

// What a child process saw: the writer's answer, the target's bytes, its folder's
// names, its inode and the room it takes on disk. sSaut says why the child could not
// set its case up.
struct Constat
{
    QString sSaut;
    QString sRaison;
    bool bIncomplet = false;
    QByteArray octets;
    QStringList tNoms;
    qint64 nInode = 0;
    qint64 nAlloue = 0; // bytes of disk the file takes
};

Constat Saut(const QString& sPourquoi);

// Runs corps in a child process and reads back what it saw; false when the child did
// not report.
bool DansUnEnfant(const std::function<Constat()>& corps, Constat& constat);

// In the child: a private mount namespace with a new tmpfs over sDossier, mounted with
// sOptions ("size=64k,mode=0755"). An empty text, or why it could not be had.
QString MonteTmpfs(const QString& sDossier, const QByteArray& sOptions);

// In the child: every call of the system call nAppel fails with nErreur.
bool FaitEchouerAppel(long nAppel, int nErreur);

// In the child: unnamed files (open with O_TMPFILE) are refused as on a file system
// that has none.
bool RefuseFichiersSansNom();
