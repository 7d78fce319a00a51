#pragma once

#include "gui/functions/FunctionWindow.h"

namespace Ui {
class TfInfoMsg;
}

// The Radio Information window: the model, band and time of the last write to the radio,
// and the serial number, which the user may edit.
class TfInfoMsg : public TFunctionWindow
{
    Q_OBJECT

public:
    explicit TfInfoMsg(TRadioDocument &document, QWidget *parent = nullptr);
    ~TfInfoMsg() override;

    // The window's page header record of the printout, from what it shows.
    void FillReportRows(TReportTables &tables) override;

protected:
    bool Loading() const override;
    void SetLoading(bool on) override;
    void LoadControls() override;
    void WriteControls() override;

private:
    Ui::TfInfoMsg *ui;
};
