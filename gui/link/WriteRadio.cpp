/*
 * Builds the write dialog around a write session parented to it. The session is loaded from the
 * document, tied to the progress bar and buttons, and asks the user before writing a radio of
 * another model.
 */
#include "WriteRadio.h"

#include "ui_WriteRadio.h"

#include "gui/lang/MsgBox.h"
#include "lib/lang/Language.h"
#include "lib/link/DocumentLink.h"
#include "lib/link/WriteSession.h"

TfWriteRadio::TfWriteRadio(TRadioDocument &document, QWidget *parent, std::unique_ptr<TLinkPort> port)
    : TfLinkDialog(parent), ui(std::make_unique<Ui::TfWriteRadio>()),
      m_session(new TWriteSession(std::move(port), this))
{
    ui->setupUi(this);
    WriteFromDocument(*m_session, document);
    AttachSession(m_session, ui->pBar, ui->btnOk, ui->btnCancel);
    m_session->SetOtherModelQuestion([](const TMessage &question) {
        return MsgBox(myLanguage->Confirmation, question.Text(), MsgQuestion) == MsgYes;
    });
    connect(m_session, &TLinkSession::CloseRequested, this, &QDialog::reject);
    // The write goes on meanwhile; a message box would hold it up.
    ui->lbBackup->hide();
    // Once a backup failure is shown in the label, nothing here hides it again.
    connect(m_session, &TLinkSession::BackupFailed, this, [this](const TMessage &failure) {
        ui->lbBackup->setText(failure.Text());
        ui->lbBackup->show();
    });
}

TfWriteRadio::~TfWriteRadio() = default;
