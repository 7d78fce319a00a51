#pragma once

#include <QButtonGroup>
#include <QDialog>
#include <QList>

#include <memory>

class QLabel;
class QRadioButton;
class TPortWatcher;
namespace Ui {
class TfSetPort;
}

// "Communication Port": the user picks the serial port the radio's cable is on; Ok stores
// it in the session's port text.
//
// With numbered ports (Windows) the choice is among COM1 to COM20, those present being
// enabled. Otherwise every serial device found is offered by name with its chip or
// description, USB adapters first, and any device path (a pseudo-terminal, say) can be
// typed in. In both the configured port is checked, also when it is not present. While the
// dialog is open the list follows the cables plugged in and pulled out, and a line under
// it explains a known trouble of a cable that has no port the user may open.
class TfSetPort : public QDialog
{
    Q_OBJECT

public:
#if defined(Q_OS_WIN)
    static constexpr bool NumberedPortsByDefault = true;
#else
    static constexpr bool NumberedPortsByDefault = false;
#endif

    explicit TfSetPort(QWidget *parent = nullptr, bool numberedPorts = NumberedPortsByDefault);
    ~TfSetPort() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void Fill();
    void FillNumbered();
    void FillDevices();
    void ShowHints(const QList<struct TPortInfo> &ports);
    // Tab stops at the chosen port (at every port while none is chosen); the arrows move
    // between the ports, as in any group of radio buttons.
    void SetTabStops();
    void Ok();
    QRadioButton *PortButton(int number) const;

    std::unique_ptr<Ui::TfSetPort> ui;
    bool m_numbered;
    bool m_shown = false;
    QButtonGroup m_choices;
    QList<QRadioButton *> m_devices;
    QLabel *m_hints = nullptr;
    bool m_filled = false; // the list was filled once, from the configured port
    TPortWatcher *m_watcher = nullptr;
};
