#include "VoxFun.h"

#include "ui_VoxFun.h"

TfVoxFun::TfVoxFun(QWidget *parent) : TFunctionWindow(TImagePart::Settings, parent), ui(new Ui::TfVoxFun)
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

void TfVoxFun::LoadControls()
{
    TFunctionWindow::LoadControls();
    ui->cbVoxLevel->setEnabled(ui->chVoxFun->isChecked());
    ui->chVoxInhibit->setEnabled(ui->chVoxFun->isChecked());
}
