#pragma once

#include <QString>

// The report as a PDF file without any window: tq6105 --export-pdf OUT.pdf [FILE.dat].

// Whether a window system can be started: a display, or a platform named in
// QT_QPA_PLATFORM (offscreen).
bool HasDisplay();

// Picks Qt's offscreen platform when no display is available and no platform was
// named, so the export runs on a machine without one. Call before the application
// object is made.
void UseOffscreenWithoutDisplay();

// Builds the report of the data file (or of a fresh image when dataFile is empty), in
// the configured language, and saves it as outFile. Returns the process's exit code:
// 0 on success, 1 after writing the reason to stderr. The session must be started.
int RunExportPdf(const QString &outFile, const QString &dataFile);
