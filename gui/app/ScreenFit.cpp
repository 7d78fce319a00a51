/*
 * Installed as an application event filter, this catches each top-level dialog's Show event and
 * hands the dialog to FitOnScreen, which shrinks it and shifts it into its screen's available
 * area.
 */
#include "ScreenFit.h"

#include <QDialog>
#include <QEvent>
#include <QScreen>

TScreenFit::TScreenFit(QObject *parent) : QObject(parent) {}

bool TScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    // A dialog is shown after Qt placed it over its parent and before it reaches the screen.
    if (event->type() == QEvent::Show) {
        if (auto *dialog = qobject_cast<QDialog *>(watched); dialog && dialog->isWindow())
            FitOnScreen(dialog);
    }
    return QObject::eventFilter(watched, event);
}

void FitOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    // The window manager's frame, once known.
    const QSize frame = window->frameGeometry().size() - window->size();
    // The minimum size wins over the room, so a dialog that cannot shrink far enough may stay too
    // large.
    const QSize fits = window->size().boundedTo(room.size() - frame).expandedTo(window->minimumSize());
    if (fits != window->size())
        window->resize(fits);
    const QRect placed = window->frameGeometry();
    // The upper bound never falls below room.left(): a 1000-wide frame at x 1500 on a 1920-wide
    // screen moves to 920, and one wider than the room goes to its left edge.
    const int x =
        std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() + 1 - placed.width()));
    const int y =
        std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() + 1 - placed.height()));
    if (x != placed.left() || y != placed.top())
        window->move(x, y);
}
