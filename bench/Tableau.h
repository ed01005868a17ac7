#pragma once

#include <QString>

#include <chrono>
#include <vector>

// What the benchmark counts with: durations in milliseconds, medians, and the one table
// it prints.

template <typename Action>
double Chronometre(Action&& action)
{
    const auto t0 = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double Mediane(std::vector<double> t);

// "0.123 ms", "45.6 ms", "1.23 s".
QString Duree(double dMillisecondes);

// One line of the table: Byteloupe's figure against its reference, the ratio of the
// two and whether it meets its target. dRatio is negative where there is no ratio.
struct Ligne
{
    QString sQuoi;
    QString sMesure;
    QString sReference;
    double dRatio;
    QString sCible;
    bool bAtteinte;
};

// A Markdown table, so that the README takes it as it is.
void ImprimeTableau(const std::vector<Ligne>& tLignes);

// A ratio of two figures; -1 (no ratio) when the reference is not positive.
double Ratio(double dMesure, double dReference);

// "1024.0 MiB".
QString Mio(qint64 nOctets);

// A median with the spread of the runs around it: "145 ms (138 ms–160 ms)".
QString DureeEtEtendue(const std::vector<double>& tDurees);

// A line for the reader of stderr: what went wrong during a measure.
void Signale(const QString& s);
