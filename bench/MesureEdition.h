#pragma once

#include "bench/Tableau.h"

#include <vector>

class Form1;

// The editing rows of the benchmark: a typed byte, an undo and a redo on the large
// document against the same on the small one; select all and copy of 16 MiB against a
// bare hexadecimal loop; a paste of 1 MiB; the memory of 10,000 one-byte steps.
// petit holds 1 MiB, grand 1 GiB, seize 16 MiB.
void MesureEdition(Form1& petit, Form1& grand, Form1& seize, std::vector<Ligne>& tLignes);
