#pragma once

#include "app/TableauOctets.h"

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
// Every name in a folder, hidden ones included, sorted: what a save may have left behind.
QStringList Noms(const QString& sDossier);
