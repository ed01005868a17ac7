#pragma once

class Form1;

// The entry « Inspecteur » of the grid's context menu and its window key Ctrl+I, after
// every other entry.
void AjouteCommandeInspecteur(Form1& form);
