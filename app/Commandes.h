#pragma once

class Form1;

// The window's command table, in the order the grid's context menu shows it: every entry
// of that menu and every window key registers here, and nowhere else.
void ConstruitCommandes(Form1& form);
