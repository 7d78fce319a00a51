#include "OptFun.h"

#include "ui_OptFun.h"

#include <QComboBox>
#include <QLabel>

TfOptFun::TfOptFun(TRadioDocument &document, QWidget *parent)
    : TFunctionWindow(TImagePart::Settings, document, parent), ui(new Ui::TfOptFun)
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

void TfOptFun::FillReportRows(TReportTables &tables)
{
    RefreshFromImage();
    TReportRows &rows = tables.Rows;
    // The lists in the order of their labels' numbers, not as they stand on screen; a
    // hidden label (and its list) is left out.
    for (int n = 1; n <= 12; ++n) {
        const auto *label = findChild<QLabel *>(QStringLiteral("L%1").arg(n));
        if (!label || label->isHidden())
            continue;
        const auto *list = qobject_cast<const QComboBox *>(label->buddy());
        rows.Append(FunctionRow(windowTitle(), label->text(), list ? list->currentText() : QString()));
    }
    for (const QCheckBox *box : {ui->cbBeepTone, ui->cbVolhigh, ui->cbVolLow})
        rows.Append(FunctionRow(windowTitle(), box->text(), CheckedText(box->isChecked())));
}
