/*
 * Shows and edits the radio's VOX settings in the image's settings part. Three controls are bound
 * to setting keys, and the gain list and inhibit box are enabled only while the VOX box is
 * checked. The toggled slot keeps that in step as the user clicks, and LoadControls applies it
 * again after each load.
 */
#include "VoxFun.h"

#include "ui_VoxFun.h"

TfVoxFun::TfVoxFun(TRadioDocument &document, QWidget *parent)
    : TFunctionWindow(TImagePart::Settings, document, parent), ui(new Ui::TfVoxFun)
{
    ui->setupUi(this);
    setFixedSize(size());
    // The gain level and the inhibit only matter with VOX on; switching VOX off keeps them.
    connect(ui->chVoxFun, &QCheckBox::toggled, this, [this](bool on) {
        ui->cbVoxLevel->setEnabled(on);
        ui->chVoxInhibit->setEnabled(on);
    });
    Bind(ui->chVoxFun, "vox_function");
    Bind(ui->cbVoxLevel, "vox_gain_level");
    Bind(ui->chVoxInhibit, "vox_inhibit_on_receive");
    connect(ui->btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

TfVoxFun::~TfVoxFun()
{
    delete ui;
}

void TfVoxFun::FillReportRows(TReportTables &tables)
{
    RefreshFromImage();
    TReportRows &rows = tables.Rows;
    rows.Append(FunctionRow(windowTitle(), ui->chVoxFun->text(), CheckedText(ui->chVoxFun->isChecked())));
    rows.Append(FunctionRow(windowTitle(), ui->L1->text(), ui->cbVoxLevel->currentText()));
    rows.Append(
        FunctionRow(windowTitle(), ui->chVoxInhibit->text(), CheckedText(ui->chVoxInhibit->isChecked())));
}

void TfVoxFun::LoadControls()
{
    TFunctionWindow::LoadControls();
    // QCheckBox emits toggled only when its state changes, so a load that leaves the box as it was
    // never runs the slot; the enabled state is therefore set here directly.
    ui->cbVoxLevel->setEnabled(ui->chVoxFun->isChecked());
    ui->chVoxInhibit->setEnabled(ui->chVoxFun->isChecked());
}
