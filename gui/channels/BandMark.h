#pragma once

// The mark of a frequency that lies outside the current band: a tinted background and a
// tip naming the band. Values outside the band are stored after their caution; the mark
// keeps them visible afterwards, for instance after opening a file of another band or an
// import.

class QLineEdit;
class QTableWidget;
class TRadioDocument;

// Marks the cells of the given grid columns (0-based table columns) whose text is a
// frequency outside the document's band, whenever a cell's text changes.
void MarkBandCells(QTableWidget *grid, int firstColumn, int lastColumn, const TRadioDocument &document);
// Marks a frequency box whenever its text is set or entered; not while the user is typing.
void MarkBandBox(QLineEdit *box, const TRadioDocument &document);
