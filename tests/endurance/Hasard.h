#pragma once

#include <QString>
#include <QtGlobal>

#include <random>
#include <vector>

// The session's one source of chance: every draw comes from it, in the order the
// gestures make them, so that a seed plays the same session again.
class Hasard
{
public:
    explicit Hasard(quint64 graine) : moteur(graine) { }

    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(moteur); }
    bool Pourcent(int p) { return Entre(0, 99) < p; }
    template <typename T> const T& Parmi(const std::vector<T>& t)
    {
        return t[Entre(0, static_cast<int>(t.size()) - 1)];
    }

private:
    std::mt19937_64 moteur;
};

// A number in upper-case hexadecimal, zeros in front up to the width.
inline QString Hexa(qint64 v, int largeur)
{
    return QString::number(v, 16).toUpper().rightJustified(largeur, u'0');
}
