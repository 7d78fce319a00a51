#include "KeyFun.h"

#include "ui_KeyFun.h"

#include "lib/functions/Settings.h"

TfKeyFun::TfKeyFun(TRadioDocument &document, QWidget *parent)
    : TFunctionWindow(TImagePart::Settings, document, parent), ui(new Ui::TfKeyFun)
{
    ui->setupUi(this);
    setFixedSize(size());
    Bind(ui->cbKey1, "side_key");
    // A second key the radio does not have: a hidden list with the side key's items,
    // bound to nothing.
    ui->cbKey2->addItems(FindSetting(QStringLiteral("side_key"))->items);
    connect(ui->btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

TfKeyFun::~TfKeyFun()
{
    delete ui;
}

void TfKeyFun::FillReportRows(TReportTables &tables)
{
    RefreshFromImage();
    tables.Rows.Append(FunctionRow(windowTitle(), ui->L1->text(), ui->cbKey1->currentText()));
}
