#pragma once

#include <QMdiSubWindow>

class QMdiArea;

// A document window of the main window's document area (an editor window's frame).
//
// Qt keeps Tab inside a document window. This one hands the focus on to the main
// window's own controls (the tree and its button) past its last control, and back to
// them from before its first, so that Tab goes round the whole main window and no
// document window keeps the keyboard to itself.
class TDocumentFrame : public QMdiSubWindow
{
    Q_OBJECT

public:
    explicit TDocumentFrame(QWidget *parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
};

// The controls inside root that Tab stops at, in the order Tab visits them.
QList<QWidget *> TabStops(const QWidget *root);

// Tab (next) or Shift+Tab from a control of the main window outside the document area:
// when the next stop lies in a document window, the focus goes to the first control of
// the active document window (the last one for Shift+Tab), and true is returned.
bool TabIntoActiveDocument(QMdiArea *area, bool next);
