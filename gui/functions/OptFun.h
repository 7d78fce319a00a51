#pragma once

#include "gui/functions/FunctionWindow.h"

namespace Ui {
class TfOptFun;
}

// The Optional Function window: squelch level, transmit time-out, voice prompts, scan,
// alarm, battery save, epilogue, FM, clew voice and the volume transmit inhibits. The
// whisper setting is kept in a hidden list.
class TfOptFun : public TFunctionWindow
{
    Q_OBJECT

public:
    explicit TfOptFun(TRadioDocument &document, QWidget *parent = nullptr);
    ~TfOptFun() override;

    // The window's rows of the printout, from what it shows.
    void FillReportRows(TReportTables &tables) override;

private:
    Ui::TfOptFun *ui;
};
