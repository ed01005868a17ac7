#pragma once

class Form1;

// The editing commands of the grid's context menu and their window keys, after
// « Modifier la valeur »: undo and redo, the copies and the paste, select all.
void AjouteCommandesEdition(Form1& form);
