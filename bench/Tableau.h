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
