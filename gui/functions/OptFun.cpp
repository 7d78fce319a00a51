#include "OptFun.h"

#include "ui_OptFun.h"

TfOptFun::TfOptFun(QWidget *parent) : TFunctionWindow(TImagePart::Settings, parent), ui(new Ui::TfOptFun)
{
    ui->setupUi(this);
    setFixedSize(size());
    // In the order the window loads them.
    Bind(ui->cbBeepTone, "clew_voice");
    Bind(ui->cbSQvelch, "squelch_level");
    Bind(ui->cbTxTimeout, "tx_time_out");
    Bind(ui->cxWaveof, "voice");
    Bind(ui->cbVoice, "voice_annunciation");
    Bind(ui->cxScan, "scan");
    Bind(ui->cbVolLow, "low_vol_inhibit_tx");
    Bind(ui->cbVolhigh, "high_vol_inhibit_tx");
    Bind(ui->cxAlt, "incept_alarm");
    Bind(ui->cxFM, "fm_function");
    Bind(ui->cxRevTx, "epilogue");
    Bind(ui->cxRate, "battery_save");
    Bind(ui->cxWhisper, "whisper");
    connect(ui->btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

TfOptFun::~TfOptFun()
{
    delete ui;
}
