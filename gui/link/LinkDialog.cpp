#include "LinkDialog.h"

#include "gui/lang/MsgBox.h"
#include "gui/lang/TranslateForm.h"
#include "lib/lang/Language.h"
#include "lib/link/LinkSession.h"
#include "lib/session/SessionSettings.h"

#include <QProgressBar>
#include <QPushButton>

TfLinkDialog::TfLinkDialog(QWidget *parent) : QDialog(parent) {}

void TfLinkDialog::AttachSession(TLinkSession *session, QProgressBar *bar, QPushButton *ok,
                                 QPushButton *cancel)
{
    m_linkSession = session;
    m_bar = bar;
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    connect(session, &TLinkSession::ProgressChanged, bar, &QProgressBar::setValue);
    connect(session, &TLinkSession::OkEnabledChanged, ok, &QPushButton::setEnabled);
    connect(ok, &QPushButton::clicked, session, &TLinkSession::Ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A failure, or the transfer completed: the session waits while the user reads it.
    connect(session, &TLinkSession::Reported, this, [](const TMessage &message) {
        MsgBox(myLanguage->Confirmation, message.Text(), MsgInformation);
    });
}

void TfLinkDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!TranslateOnFirstShow(this, m_shown))
        return;
    m_bar->setMaximum(TLinkSession::ProgressMax);
    // The port opens once the dialog is on screen, so a failure shows over it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The port is the session's as the dialog opens: the user may have chosen
            // another one since the dialog was made.
            m_linkSession->SetPortName(Session().ComPort());
            m_linkSession->Show();
        },
        Qt::QueuedConnection);
}

void TfLinkDialog::done(int result)
{
    // Closing in the middle of a transfer sends nothing more, not even the end byte; an
    // interrupted read leaves the image alone.
    m_linkSession->Close();
    QDialog::done(result);
}
