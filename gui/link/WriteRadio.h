#pragma once

#include "lib/model/RadioDocument.h"

#include "LinkDialog.h"

#include "lib/link/LinkPort.h"

#include <memory>

class TWriteSession;
namespace Ui {
class TfWriteRadio;
}

// "Write data to radio": writes the radio image into a radio, and into further radios
// with Ok again. The main window shows it modally.
class TfWriteRadio : public TfLinkDialog
{
    Q_OBJECT

public:
    // port: the serial port to use; the real one unless given (tests).
    explicit TfWriteRadio(TRadioDocument &document, QWidget *parent = nullptr,
                          std::unique_ptr<TLinkPort> port = {});
    ~TfWriteRadio() override;

    TWriteSession *Session() const { return m_session; }

private:
    std::unique_ptr<Ui::TfWriteRadio> ui;
    TWriteSession *m_session;
};
