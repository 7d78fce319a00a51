/*
 * Wraps a read session, parented to the dialog, in the link dialog's progress bar and buttons. The
 * dialog closes accepted only when the session reports ReadDone. A failed backup is shown in a
 * message box.
 */
#include "ReadRadio.h"

#include "ui_ReadRadio.h"

#include "gui/lang/MsgBox.h"
#include "lib/lang/Language.h"
#include "lib/link/ReadSession.h"

TfReadRadio::TfReadRadio(QWidget *parent, std::unique_ptr<TLinkPort> port)
    : TfLinkDialog(parent), ui(std::make_unique<Ui::TfReadRadio>()),
      m_session(new TReadSession(std::move(port), this))
{
    ui->setupUi(this);
    AttachSession(m_session, ui->pBar, ui->btnOk, ui->btnCancel);
    // The dialog result mirrors ReadDone, so after exec the caller can test either the result or
    // ReadDone.
    connect(m_session, &TLinkSession::CloseRequested, this,
            [this] { done(m_session->ReadDone() ? QDialog::Accepted : QDialog::Rejected); });
    // The read is complete by then and the dialog about to close: a message is seen.
    connect(m_session, &TLinkSession::BackupFailed, this, [](const TMessage &failure) {
        MsgBox(myLanguage->Confirmation, failure.Text(), MsgInformation);
    });
}

TfReadRadio::~TfReadRadio() = default;

bool TfReadRadio::ReadDone() const
{
    return m_session->ReadDone();
}
