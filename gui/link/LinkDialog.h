#pragma once

#include <QDialog>

class QProgressBar;
class QPushButton;
class TLinkSession;

// What the read and write dialogs share: the session's progress on the bar and its Ok
// state on the Ok button, its messages in a message box, Ok and Cancel, the port opened
// once the dialog is on screen, and the session closed with the dialog.
class TfLinkDialog : public QDialog
{
    Q_OBJECT

public:
    void done(int result) override;

protected:
    explicit TfLinkDialog(QWidget *parent);

    // Ties the form to the session; the dialog calls it once its form is set up.
    void AttachSession(TLinkSession *session, QProgressBar *bar, QPushButton *ok, QPushButton *cancel);

    void showEvent(QShowEvent *event) override;

private:
    TLinkSession *m_linkSession = nullptr;
    QProgressBar *m_bar = nullptr;
    bool m_shown = false;
};
