#pragma once

#include "gui/functions/FunctionWindow.h"

namespace Ui {
class TfKeyFun;
}

// The Key Function window: what the radio's side key does.
class TfKeyFun : public TFunctionWindow
{
    Q_OBJECT

public:
    explicit TfKeyFun(TRadioDocument &document, QWidget *parent = nullptr);
    ~TfKeyFun() override;

    // The window's rows of the printout, from what it shows.
    void FillReportRows(TReportTables &tables) override;

private:
    Ui::TfKeyFun *ui;
};
