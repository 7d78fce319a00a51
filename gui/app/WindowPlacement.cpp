/*
 * Saves and restores the main window's geometry, kept as Base64 text, and the tree pane's width in
 * the Window section of the user settings file. Restoring applies the geometry only when one was
 * saved, and the width only to a two-pane splitter.
 */
#include "WindowPlacement.h"

#include "gui/app/UserSettings.h"

#include <QMainWindow>
#include <QSplitter>

namespace {

const QString section = QStringLiteral("Window");

} // namespace

bool RestoreWindowPlacement(QMainWindow *window, QSplitter *splitter)
{
    const QByteArray geometry =
        QByteArray::fromBase64(UserSetting(section, QStringLiteral("Geometry")).toLatin1());
    if (!geometry.isEmpty())
        window->restoreGeometry(geometry);
    bool ok = false;
    const int tree = UserSetting(section, QStringLiteral("TreeWidth")).toInt(&ok);
    if (ok && tree > 0 && splitter && splitter->count() == 2) {
        const QList<int> sizes = splitter->sizes();
        // The splitter keeps its current total unless that leaves less than 100 for the second
        // pane: with panes of 200 and 400 and a saved 250, the sizes become 250 and 350.
        const int total = std::max(sizes.value(0) + sizes.value(1), tree + 100);
        splitter->setSizes({tree, total - tree});
    }
    return !geometry.isEmpty();
}

void SaveWindowPlacement(const QMainWindow *window, const QSplitter *splitter)
{
    QList<QPair<QString, QString>> values{
        {QStringLiteral("Geometry"), QString::fromLatin1(window->saveGeometry().toBase64())}};
    // A hidden tree keeps the width it had when shown.
    if (splitter && !splitter->sizes().isEmpty() && splitter->sizes().first() > 0)
        values.append({QStringLiteral("TreeWidth"), QString::number(splitter->sizes().first())});
    SetUserSettings(section, values);
}
