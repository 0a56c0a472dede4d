#ifndef VELMORA_MAINWINDOW_TEXTTABLE_H
#define VELMORA_MAINWINDOW_TEXTTABLE_H

// Fills the UI text table `langmatrix` (English and Romanian columns).
void FillTextTable();

#endif
