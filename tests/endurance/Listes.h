#pragma once

#include <QString>

#include <vector>

// One stroke on a drop-down list box, or on its drop-down once open.
struct Frappe
{
    enum Type { ToucheBoite, Ouvre, ToucheListe, Defile, CliqueLigne, SurvoleLigne };
    Type type;
    int n; // the key; the way of opening; the first row in sight; the row
};

QString Nom(const Frappe& f);

// The entries that the box selects in turn under the strokes; each raises its Click.
std::vector<int> Selections(const std::vector<Frappe>& tFrappes, int courant, int nEntrees, bool bActive);
