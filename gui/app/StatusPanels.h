#pragma once

#include "lib/model/RadioDocument.h"

#include <QObject>
#include <QString>

#include <array>

class QLabel;
class QStatusBar;
class QTimer;
class QWidget;

// The main window's status bar: seven panels (empty, date, time ticking each second,
// port, model, band, empty), in the system's date and time separators.
class TStatusPanels : public QObject
{
    Q_OBJECT

public:
    explicit TStatusPanels(QStatusBar *bar);

    // Shows the date, time, the session's port (after portLabel), the model and the band.
    void Update(const QString &portLabel, const TModelInfo &model);
    void StartClock();
    void StopClock();

private:
    std::array<QLabel *, 7> m_panels{};
    QTimer *m_timer = nullptr;
};

// Binds a window's [*] marker to the document's modified flag, once. Qt's MDI frames
// also write the marker of the window they sit in (a closing or hidden frame clears it),
// so the binding overrules any value that is not the document's.
void BindModifiedMarker(QWidget *window, const TRadioDocument &document);
