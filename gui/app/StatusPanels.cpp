/*
 * Builds seven framed labels in the main status bar, which Update fills with the date, the time,
 * the port text, the model name and the band. A one-second timer started by StartClock rewrites
 * only the time label. The same file binds a window's modified marker to a document's Modified
 * state.
 */
#include "StatusPanels.h"

#include "lib/base/Clock.h"
#include "lib/session/SessionSettings.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTimer>

namespace {

// The separator the system puts between the parts of a date or of a time.
QChar separatorIn(const QString &format, QChar fallback)
{
    // Quote marks and spaces are skipped, so "dd.MM.yyyy" gives '.' and "h:mm AP" gives ':'; a
    // format made only of letters gives fallback.
    for (const QChar c : format) {
        if (!c.isLetter() && c != u'\'' && !c.isSpace())
            return c;
    }
    return fallback;
}

QString dateFormat()
{
    const QChar s = separatorIn(QLocale::system().dateFormat(QLocale::ShortFormat), u'/');
    // Only the separator comes from the locale and the order stays year, month, day, so
    // "dd.MM.yyyy" becomes "yyyy.MM.dd".
    return QStringLiteral("yyyy%1MM%1dd").arg(s);
}

QString timeFormat()
{
    const QChar s = separatorIn(QLocale::system().timeFormat(QLocale::ShortFormat), u':');
    return QStringLiteral("HH%1mm%1ss").arg(s);
}

class TModifiedMarker : public QObject
{
public:
    TModifiedMarker(QWidget *window, const TRadioDocument &document)
        : QObject(window), m_window(window), m_document(document)
    {
        window->setWindowModified(document.Modified());
        connect(&document, &TRadioDocument::ModifiedChanged, window, &QWidget::setWindowModified);
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A change made to the window's flag from elsewhere is set back to the document's state;
        // the second ModifiedChange this causes finds the two equal and stops. Returning false
        // lets the event go on.
        if (watched == m_window && event->type() == QEvent::ModifiedChange &&
            m_window->isWindowModified() != m_document.Modified())
            m_window->setWindowModified(m_document.Modified());
        return false;
    }

private:
    QWidget *m_window;
    const TRadioDocument &m_document;
};

} // namespace

TStatusPanels::TStatusPanels(QStatusBar *bar) : QObject(bar)
{
    const int widths[7] = {50, 80, 120, 120, 120, 120, 100};
    for (int i = 0; i < 7; ++i) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("MainBarPanel%1").arg(i));
        panel->setMinimumWidth(widths[i]);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        // Only the last panel gets stretch 1, so it takes any spare width.
        bar->addWidget(panel, i < 6 ? 0 : 1);
        m_panels[size_t(i)] = panel;
    }
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this,
            [this] { m_panels[2]->setText(CurrentDateTime().toString(timeFormat())); });
}

void TStatusPanels::Update(const QString &portLabel, const TModelInfo &model)
{
    const QDateTime now = CurrentDateTime();
    m_panels[0]->clear();
    m_panels[1]->setText(now.toString(dateFormat()));
    m_panels[2]->setText(now.toString(timeFormat()));
    m_panels[3]->setText(portLabel + Session().ComPort());
    m_panels[4]->setText(model.ModelName);
    m_panels[5]->setText(model.BandText);
    m_panels[6]->clear();
}

void TStatusPanels::StartClock()
{
    m_timer->start();
}

void TStatusPanels::StopClock()
{
    m_timer->stop();
}

void BindModifiedMarker(QWidget *window, const TRadioDocument &document)
{
    // The marker is parented to the window, so it lives as long as the window.
    new TModifiedMarker(window, document);
}
