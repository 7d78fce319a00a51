#include "SetPort.h"

#include "ui_SetPort.h"

#include "session/SessionSettings.h"
#include "lang/TranslateForm.h"
#include "link/Ports.h"

#include <QRadioButton>

namespace {

constexpr int NumberedPorts = 20;

} // namespace

TfSetPort::TfSetPort(QWidget *parent, bool numberedPorts)
    : QDialog(parent), ui(std::make_unique<Ui::TfSetPort>()), m_numbered(numberedPorts)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ui->wNumbered->setVisible(m_numbered);
    ui->wDevices->setVisible(!m_numbered);
    for (int n = 1; n <= NumberedPorts; ++n)
        m_choices.addButton(PortButton(n));
    m_choices.addButton(ui->cxPath);
    connect(ui->ePath, &QLineEdit::textEdited, this, [this] { ui->cxPath->setChecked(true); });
    connect(ui->btnOk, &QPushButton::clicked, this, &TfSetPort::Ok);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfSetPort::~TfSetPort() = default;

QRadioButton *TfSetPort::PortButton(int number) const
{
    return findChild<QRadioButton *>(QStringLiteral("cxPort%1").arg(number));
}

void TfSetPort::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    if (Session().LangIndex() > 0) {
        TranslateForm(this, Session().LangName(), true);
        for (int n = 1; n <= NumberedPorts; ++n)
            PortButton(n)->setText(ui->lbName->text() + QString::number(n));
    }
    ui->cxPort->setTitle(windowTitle());
    if (m_numbered)
        FillNumbered();
    else
        FillDevices();
    SetTabStops();
}

void TfSetPort::SetTabStops()
{
    // The buttons added for the ports found come first, as they are shown, and the
    // chosen one is where Tab stops.
    QWidget *previous = nullptr;
    for (QWidget *w : QList<QWidget *>(m_devices.begin(), m_devices.end()) +
                          QList<QWidget *>{ui->cxPath, ui->ePath, ui->btnOk, ui->btnCancel}) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
    const QAbstractButton *chosen = m_choices.checkedButton();
    for (QAbstractButton *button : m_choices.buttons()) {
        const bool stop = !chosen || button == chosen;
        button->setFocusPolicy(stop ? Qt::StrongFocus : Qt::FocusPolicy(Qt::StrongFocus & ~Qt::TabFocus));
    }
}

void TfSetPort::FillNumbered()
{
    ui->cbCom->clear();
    QStringList ports;
    ListPorts(&ports);
    ui->cbCom->addItems(ports);
    for (const QString &port : ports) {
        const int n = PortNumber(port);
        if (n >= 1 && n <= NumberedPorts)
            PortButton(n)->setEnabled(true);
    }
    // The configured port is checked even when it is not present.
    const int current = PortNumber(Session().ComPort());
    if (current >= 1 && current <= NumberedPorts)
        PortButton(current)->setChecked(true);
}

void TfSetPort::FillDevices()
{
    ui->cbCom->clear();
    const QList<TPortInfo> ports = FindPorts();
    auto *layout = qobject_cast<QVBoxLayout *>(ui->wDevices->layout());
    int row = 0;
    bool currentListed = false;
    const auto addChoice = [&](const QString &port, const QString &text, bool enabled) {
        auto *button = new QRadioButton(text, ui->wDevices);
        button->setObjectName(QStringLiteral("cxDevice%1").arg(m_devices.size() + 1));
        button->setProperty("port", port);
        button->setEnabled(enabled);
        layout->insertWidget(row++, button);
        m_choices.addButton(button);
        m_devices.append(button);
        return button;
    };
    for (const TPortInfo &p : ports) {
        ui->cbCom->addItem(p.Port);
        const QString text =
            p.Description.isEmpty() ? p.Port : QStringLiteral("%1  (%2)").arg(p.Port, p.Description);
        QRadioButton *button = addChoice(p.Port, text, true);
        if (SamePort(Session().ComPort(), p.Port)) {
            button->setChecked(true);
            currentListed = true;
        }
    }
    ui->lbNoPorts->setVisible(ports.isEmpty());
    // The configured port stays visible and checked when it is absent; Ok then keeps it.
    if (!currentListed && !Session().ComPort().isEmpty())
        addChoice(Session().ComPort(), Session().ComPort(), false)->setChecked(true);
}

void TfSetPort::Ok()
{
    if (m_numbered) {
        for (int n = 1; n <= NumberedPorts; ++n) {
            if (PortButton(n)->isChecked())
                Session().SetComPort(QStringLiteral("COM%1").arg(n));
        }
    } else if (ui->cxPath->isChecked()) {
        const QString path = ui->ePath->text().trimmed();
        if (!path.isEmpty())
            Session().SetComPort(path);
    } else {
        for (const QRadioButton *button : m_devices) {
            if (button->isChecked())
                Session().SetComPort(button->property("port").toString());
        }
    }
    accept();
}
