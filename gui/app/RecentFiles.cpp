/*
 * Keeps the recent-file list in memory and mirrors it into the user settings, one key per slot in
 * one section. Every change goes through Store, which writes all eight slots and, once FillMenu
 * has been given a menu, rebuilds that menu's actions. Choosing an entry checks that the file
 * still exists, then either emits OpenRequested or drops the entry with a message.
 */
#include "RecentFiles.h"

#include "gui/app/UserSettings.h"
#include "gui/lang/MsgBox.h"
#include "lib/lang/Language.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

const QString section = QStringLiteral("RecentFiles");

const TBuiltInText builtInTexts[] = {
    {"ClearList", "&Clear List"},
    {"Gone", "\"%1\" is no longer there. It has been taken off the list of recent files."},
};

QString text(const char *key)
{
    return LanguageText(section, key, builtInTexts);
}

// Slot 0 is stored under File1 and slot 7 under File8.
QString keyOf(int i)
{
    return QStringLiteral("File%1").arg(i + 1);
}

// One spelling of a path, so that a file opened twice is listed once.
QString normalised(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

TRecentFiles::TRecentFiles(QObject *parent) : QObject(parent)
{
    for (int i = 0; i < MostFiles; ++i) {
        // Entries are taken as stored, without normalising; blanks and repeats are skipped, so the
        // list can come up shorter than eight.
        const QString path = UserSetting(section, keyOf(i)).trimmed();
        if (!path.isEmpty() && !m_files.contains(path))
            m_files.append(path);
    }
}

void TRecentFiles::Add(const QString &path)
{
    if (path.isEmpty())
        return;
    // Removing the normalised spelling before prepending moves a repeated file to the top instead
    // of listing it twice.
    const QString file = normalised(path);
    m_files.removeAll(file);
    m_files.prepend(file);
    while (m_files.size() > MostFiles)
        m_files.removeLast();
    Store();
}

void TRecentFiles::Remove(const QString &path)
{
    if (m_files.removeAll(path) > 0)
        Store();
}

void TRecentFiles::Clear()
{
    m_files.clear();
    Store();
}

void TRecentFiles::Choose(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        Remove(path);
        MsgBox(myLanguage->Confirmation, text("Gone").arg(QDir::toNativeSeparators(path)), MsgInformation);
        return;
    }
    Q_EMIT OpenRequested(path);
}

void TRecentFiles::Store()
{
    QList<QPair<QString, QString>> values;
    // Every slot is written, because value() gives an empty string past the list's end: with three
    // files, File4 to File8 are cleared.
    for (int i = 0; i < MostFiles; ++i)
        values.append({keyOf(i), m_files.value(i)});
    SetUserSettings(section, values);
    if (m_menu)
        FillMenu(m_menu, m_before);
}

void TRecentFiles::FillMenu(QMenu *menu, QAction *before)
{
    // std::exchange leaves m_actions empty before the old actions go, and clearing their names
    // keeps findChild from finding them until deleteLater removes them.
    for (QAction *a : std::exchange(m_actions, {})) {
        if (m_menu)
            m_menu->removeAction(a);
        // The action may be the one being triggered: it goes once that is over.
        a->setObjectName(QString());
        a->deleteLater();
    }
    m_menu = menu;
    m_before = before;
    if (!menu)
        return;
    const auto add = [&](QAction *a) {
        menu->insertAction(before, a);
        m_actions.append(a);
    };
    for (int i = 0; i < m_files.size(); ++i) {
        const QString path = m_files.at(i);
        auto *a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)), menu);
        a->setObjectName(QStringLiteral("nRecent%1").arg(i + 1));
        connect(a, &QAction::triggered, this, [this, path] { Choose(path); });
        add(a);
    }
    auto *clear = new QAction(text("ClearList"), menu);
    clear->setObjectName(QStringLiteral("nClearRecent"));
    clear->setEnabled(!m_files.isEmpty());
    connect(clear, &QAction::triggered, this, &TRecentFiles::Clear);
    add(clear);
    auto *separator = new QAction(menu);
    separator->setSeparator(true);
    add(separator);
}
