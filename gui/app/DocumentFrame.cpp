/*
 * Makes Tab and Shift+Tab cross between document windows and the rest of the main window. TabStops
 * lists a widget's stops by walking its focus chain once. The frame's focusNextPrevChild leaves
 * its last (or first) stop for the next stop outside every document. TabIntoActiveDocument goes
 * the other way: when the chain's next stop lies in some document, it enters the active document
 * at its first or last stop.
 */
#include "DocumentFrame.h"

#include <QApplication>
#include <QMdiArea>

namespace {

bool isTabStop(const QWidget *w)
{
    // A stop takes Tab focus itself (no proxy), is enabled, is not a top-level window, and would
    // show whenever its window does.
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isEnabled() && !w->isWindow() &&
           w->isVisibleTo(w->window());
}

bool insideDocument(const QWidget *w)
{
    // Walks up to the top-level window; any MDI sub-window on the way means the widget sits in a
    // document.
    for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
        if (qobject_cast<const QMdiSubWindow *>(p))
            return true;
    }
    return false;
}

QWidget *step(QWidget *w, bool next)
{
    return next ? w->nextInFocusChain() : w->previousInFocusChain();
}

// The next stop after from in the window's focus chain, going round once; nullptr if none.
QWidget *nextStop(QWidget *from, bool next, bool skipDocuments)
{
    for (QWidget *w = step(from, next); w && w != from; w = step(w, next)) {
        if (isTabStop(w) && w->window() == from->window() && !(skipDocuments && insideDocument(w)))
            return w;
    }
    return nullptr;
}

} // namespace

TDocumentFrame::TDocumentFrame(QWidget *parent) : QMdiSubWindow(parent) {}

QList<QWidget *> TabStops(const QWidget *root)
{
    QList<QWidget *> stops;
    QWidget *first = root->nextInFocusChain();
    for (QWidget *w = first; w && w != root; w = w->nextInFocusChain()) {
        if (root->isAncestorOf(w) && isTabStop(w))
            stops.append(w);
        // The walk stops once it would start round again, even when the chain never leads back to
        // root.
        if (w->nextInFocusChain() == first)
            break;
    }
    return stops;
}

bool TDocumentFrame::focusNextPrevChild(bool next)
{
    QWidget *focus = QApplication::focusWidget();
    const QList<QWidget *> stops = TabStops(this);
    // Only Tab from the last stop, or Shift+Tab from the first, leaves the document. When no stop
    // outside documents exists, Qt's own handling runs instead.
    if (focus && !stops.isEmpty() && focus == (next ? stops.last() : stops.first())) {
        if (QWidget *out = nextStop(focus, next, true)) {
            out->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return QMdiSubWindow::focusNextPrevChild(next);
}

bool TabIntoActiveDocument(QMdiArea *area, bool next)
{
    QWidget *focus = QApplication::focusWidget();
    if (!area || !focus || insideDocument(focus) || focus->window() != area->window())
        return false;
    QWidget *target = nextStop(focus, next, false);
    QMdiSubWindow *active = area->currentSubWindow();
    // The chain's next stop may lie in a document other than the active one, so only its being in
    // some document matters; the focus goes to the active window's own first or last stop.
    if (!target || !insideDocument(target) || !active)
        return false;
    const QList<QWidget *> stops = TabStops(active);
    if (stops.isEmpty())
        return false;
    (next ? stops.first() : stops.last())->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
