#pragma once
// The keyboard as on the desktop the layouts were drawn for, in both
// programs:
// - Enter presses the push button that has the focus (elsewhere it goes to
//   the window, whose default button takes it);
// - in a list where no row is selected, Down, Up, Home, End and Space select
//   the row the key points to counting from the first row (Down, Up, Home
//   and Space the first, End the last), instead of moving from the row Qt
//   keeps current without showing it.
// Call once, after the application object exists.
void InstallaRegoleTastiera();

class QWidget;
// The Tab order of a window laid out in two columns: the left column, then
// the right one (from nConfine pixels), each from top to bottom and, on one
// row, from left to right, as the eye reads the window. Compound controls
// (a drop-down, a date box) count as one.
void OrdineTabComeSchermo(QWidget* pFinestra, int nConfine);
