#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Files dropped on a window: a data file (.dat) to open, a channel list (.csv) to import.
// Watches the window it is made for and accepts a drag only when it carries one local
// file of either kind.
class TFileDrop : public QObject
{
    Q_OBJECT

public:
    explicit TFileDrop(QWidget *window);

    // The file a drag carries, when it is one local .dat or .csv file; else empty.
    static QString DroppedFile(const class QMimeData *data);

Q_SIGNALS:
    void DataFileDropped(const QString &path);
    void CsvFileDropped(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
