#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

class QAction;
class QMenu;

// The data files opened or saved last, newest first, as the File menu lists them: at
// most eight, numbered, and "Clear List". Kept in the user's settings file, so they are
// there on the next run.
class TRecentFiles : public QObject
{
    Q_OBJECT

public:
    static constexpr int MostFiles = 8;

    // Reads the list from the settings file.
    explicit TRecentFiles(QObject *parent = nullptr);

    QStringList Files() const { return m_files; }
    // A file was opened or saved: it goes to the top, the oldest beyond eight drops off.
    void Add(const QString &path);
    void Clear();
    // The user chose a file of the list: OpenRequested, or, when the file has gone, a
    // message and the file is taken off the list.
    void Choose(const QString &path);

    // Puts the list into the menu ahead of before, with "Clear List" under it; takes out
    // what an earlier call put there. Nothing but a disabled "Clear List" when empty.
    void FillMenu(QMenu *menu, QAction *before);

Q_SIGNALS:
    void OpenRequested(const QString &path);

private:
    void Remove(const QString &path);
    void Store();

    QStringList m_files;
    QList<QAction *> m_actions; // what FillMenu put into the menu
    QMenu *m_menu = nullptr;
    QAction *m_before = nullptr;
};
