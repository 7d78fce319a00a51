#include "WriteRadio.h"

#include "ui_WriteRadio.h"

#include "link/DocumentLink.h"
#include "link/WriteSession.h"

TfWriteRadio::TfWriteRadio(TRadioDocument &document, QWidget *parent, std::unique_ptr<TLinkPort> port)
    : TfLinkDialog(parent), ui(std::make_unique<Ui::TfWriteRadio>()),
      m_session(new TWriteSession(std::move(port), this))
{
    ui->setupUi(this);
    WriteFromDocument(*m_session, document);
    AttachSession(m_session, ui->pBar, ui->btnOk, ui->btnCancel);
    connect(m_session, &TLinkSession::CloseRequested, this, &QDialog::reject);
    // The write goes on meanwhile; a message box would hold it up.
    ui->lbBackup->hide();
    connect(m_session, &TLinkSession::BackupFailed, this, [this](const QString &reason) {
        ui->lbBackup->setText(reason);
        ui->lbBackup->show();
    });
}

TfWriteRadio::~TfWriteRadio() = default;
