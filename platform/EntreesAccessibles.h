#pragma once

#include <QAccessible>

#include <map>

class ListeDeroulante;

// The entries of a drop-down list as screen readers see them: an object for each entry
// that a reader was told of, made as it is asked for and dropped when few others have
// been since, so that a list of millions of pages costs only the few that were chosen.
// Orca hears a closed list's new value only as the focus moving to its new entry.
class EntreesAccessibles
{
public:
    explicit EntreesAccessibles(ListeDeroulante* liste) : liste(liste) {}
    ~EntreesAccessibles();
    EntreesAccessibles(const EntreesAccessibles&) = delete;
    EntreesAccessibles& operator=(const EntreesAccessibles&) = delete;

    QAccessibleInterface* Entree(int i, QAccessibleInterface* parent);
    // The position of an entry given by Entree, or -1.
    int Indice(const QAccessibleInterface* entree) const;

private:
    ListeDeroulante* liste;
    std::map<int, QAccessible::Id> dicEntrees;
};

// Tells screen readers that the entry i of the focused list is now its value.
void AnnonceEntreeChoisie(ListeDeroulante& liste, int i);
