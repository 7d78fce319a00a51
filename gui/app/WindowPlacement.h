#pragma once

class QMainWindow;
class QSplitter;

// The main window's position, size and the width of its tree, kept in the user's
// settings file from one run to the next. Restoring returns whether there was a
// placement to restore (false on a first start).
bool RestoreWindowPlacement(QMainWindow *window, QSplitter *splitter);
void SaveWindowPlacement(const QMainWindow *window, const QSplitter *splitter);
