#pragma once

#include "document/TableauOctets.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes a file whole; fails the calling test's QVERIFY through the returned flag.
bool EcritFichier(const QString& sChemin, const QByteArray& octets);
QByteArray LitTout(const QString& sChemin);
// A document's bytes, to compare with a file's.
QByteArray Octets(const TableauOctets& t);
// n bytes counting up from 0, modulo 256.
QByteArray OctetsCroissants(int n);
// A sparse file of 2 GiB - 1 bytes, the largest document, ending with fin. Empty when it
// and the document's memory can be had, else why the calling test is skipped: under ASan
// a failed operator new ends the run instead of throwing, so the allocation is tried first.
QString PrepareFichier2Gio(const QString& sChemin, const QByteArray& fin);
// Every name in a folder, hidden ones included, sorted: what a save may have left behind.
QStringList Noms(const QString& sDossier);
