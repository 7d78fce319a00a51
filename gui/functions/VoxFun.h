#pragma once

#include "gui/functions/FunctionWindow.h"

namespace Ui {
class TfVoxFun;
}

// The Vox Function window: voice-operated transmit on or off, its gain level and whether
// it is inhibited while the radio receives.
class TfVoxFun : public TFunctionWindow
{
    Q_OBJECT

public:
    explicit TfVoxFun(TRadioDocument &document, QWidget *parent = nullptr);
    ~TfVoxFun() override;

    // The window's rows of the printout, from what it shows.
    void FillReportRows(TReportTables &tables) override;

protected:
    void LoadControls() override;

private:
    Ui::TfVoxFun *ui;
};
