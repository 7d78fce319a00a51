/*
 * Lets a window take dropped files. The filter accepts a drag only when DroppedFile finds one
 * local .dat or .csv file in it, and on the drop emits DataFileDropped or CsvFileDropped by the
 * file's suffix, once the event loop runs again. Other drags and events go on to the window
 * unchanged.
 */
#include "FileDrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

TFileDrop::TFileDrop(QWidget *window) : QObject(window)
{
    // The window must accept drops itself, or Qt sends it no drag events for the filter to see.
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

QString TFileDrop::DroppedFile(const QMimeData *data)
{
    // A drag of two or more files, or of none, is refused as a whole.
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return QString();
    const QUrl url = data->urls().first();
    if (!url.isLocalFile())
        return QString();
    const QString path = url.toLocalFile();
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix is compared in lower case, so "LIST.CSV" is accepted too.
    return suffix == QLatin1String("dat") || suffix == QLatin1String("csv") ? path : QString();
}

bool TFileDrop::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (DroppedFile(drag->mimeData()).isEmpty())
            return QObject::eventFilter(watched, event);
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString path = DroppedFile(drop->mimeData());
        if (path.isEmpty())
            return QObject::eventFilter(watched, event);
        drop->acceptProposedAction();
        // The drag's source waits until the drop returns: a question or a window the
        // file brings up comes after it.
        const bool csv = QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
        // Queued, so the signal is emitted after eventFilter returns and the drop has finished.
        QMetaObject::invokeMethod(
            this,
            [this, path, csv] {
                if (csv)
                    Q_EMIT CsvFileDropped(path);
                else
                    Q_EMIT DataFileDropped(path);
            },
            Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
