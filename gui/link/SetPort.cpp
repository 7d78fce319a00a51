/*
 * Lets the user pick the serial port from one exclusive button group. The group holds either
 * twenty fixed numbered buttons or radio buttons rebuilt from the ports found, plus a free path
 * choice. The first show translates the form and fills the list. Filling creates a port watcher
 * whose change signal fills it again, and hiding deletes that watcher so nothing refills while the
 * dialog is hidden. m_filled marks that the first fill, seeded from the session's configured port,
 * has run; later fills keep the user's current check. Ok writes the checked choice to the session.
 */
#include "SetPort.h"

#include "ui_SetPort.h"

#include "gui/lang/TranslateForm.h"
#include "lib/link/CableDiagnosis.h"
#include "lib/link/PortWatcher.h"
#include "lib/link/Ports.h"
#include "lib/session/SessionSettings.h"

#include <QLabel>
#include <QRadioButton>

namespace {

// The form must hold this many numbered buttons, named cxPort1 to cxPort20, because PortButton
// finds them by that name.
constexpr int NumberedPorts = 20;

} // namespace

TfSetPort::TfSetPort(QWidget *parent, bool numberedPorts)
    : QDialog(parent), ui(std::make_unique<Ui::TfSetPort>()), m_numbered(numberedPorts)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ui->wNumbered->setVisible(m_numbered);
    ui->wDevices->setVisible(!m_numbered);
    // The numbered buttons and the path button join one exclusive group, so checking one unchecks
    // the rest.
    for (int n = 1; n <= NumberedPorts; ++n)
        m_choices.addButton(PortButton(n));
    m_choices.addButton(ui->cxPath);
    // Editing the path text checks the path choice, so Ok takes the typed path.
    connect(ui->ePath, &QLineEdit::textEdited, this, [this] { ui->cxPath->setChecked(true); });
    connect(ui->btnOk, &QPushButton::clicked, this, &TfSetPort::Ok);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The hints label is built here inside the port group box's layout; ShowHints sets its text
    // and shows it only when there are hints.
    m_hints = new QLabel(ui->cxPort);
    m_hints->setObjectName(QStringLiteral("lbCableHints"));
    m_hints->setWordWrap(true);
    m_hints->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_hints->setVisible(false);
    ui->cxPort->layout()->addWidget(m_hints);
}

TfSetPort::~TfSetPort() = default;

QRadioButton *TfSetPort::PortButton(int number) const
{
    // Returns null when no button of that name exists; the callers use the result directly.
    return findChild<QRadioButton *>(QStringLiteral("cxPort%1").arg(number));
}

void TfSetPort::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show translates and fills; later shows only run the base handler.
    if (m_shown)
        return;
    m_shown = true;
    // Index 0 keeps the form's built-in texts. Any other language retranslates and relabels each
    // numbered button as the translated lbName text with its number appended.
    if (Session().LangIndex() > 0) {
        TranslateForm(this, Session().LangName(), true);
        for (int n = 1; n <= NumberedPorts; ++n)
            PortButton(n)->setText(ui->lbName->text() + QString::number(n));
    }
    ui->cxPort->setTitle(windowTitle());
    Fill();
}

void TfSetPort::hideEvent(QHideEvent *event)
{
    // Nothing polls while the dialog is not shown.
    delete m_watcher;
    m_watcher = nullptr;
    QDialog::hideEvent(event);
}

void TfSetPort::Fill()
{
    // The watcher is created on the first fill after a show, and its PortsChanged signal comes
    // back to this same method.
    if (!m_watcher) {
        m_watcher = new TPortWatcher(this);
        connect(m_watcher, &TPortWatcher::PortsChanged, this, &TfSetPort::Fill);
    }
    if (m_numbered)
        FillNumbered();
    else
        FillDevices();
    // Set after the first fill so that later fills keep the user's check instead of resetting it
    // to the configured port.
    m_filled = true;
    SetTabStops();
}

void TfSetPort::SetTabStops()
{
    // The buttons added for the ports found come first, as they are shown, and the
    // chosen one is where Tab stops.
    QWidget *previous = nullptr;
    // Chains the device buttons in list order, then the path button, path edit, Ok and Cancel,
    // each one after the previous.
    for (QWidget *w : QList<QWidget *>(m_devices.begin(), m_devices.end()) +
                          QList<QWidget *>{ui->cxPath, ui->ePath, ui->btnOk, ui->btnCancel}) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
    const QAbstractButton *chosen = m_choices.checkedButton();
    for (QAbstractButton *button : m_choices.buttons()) {
        // With nothing checked every choice takes Tab. Otherwise only the checked one does, and
        // the others keep click focus through StrongFocus without TabFocus.
        const bool stop = !chosen || button == chosen;
        button->setFocusPolicy(stop ? Qt::StrongFocus : Qt::FocusPolicy(Qt::StrongFocus & ~Qt::TabFocus));
    }
}

void TfSetPort::FillNumbered()
{
    ui->cbCom->clear();
    const QList<TPortInfo> ports = FindPorts();
    // All numbered buttons are disabled first and enabled again only for ports found, so a port
    // that went away greys out.
    for (int n = 1; n <= NumberedPorts; ++n)
        PortButton(n)->setEnabled(false);
    for (const TPortInfo &p : ports) {
        ui->cbCom->addItem(p.Port);
        const int n = PortNumber(p.Port);
        // A port whose number lies outside 1 to 20 is listed in the combo box only.
        if (n >= 1 && n <= NumberedPorts) {
            PortButton(n)->setEnabled(true);
            PortButton(n)->setToolTip(PortDetails(p));
        }
    }
    // The configured port is checked even when it is not present.
    const int current = PortNumber(Session().ComPort());
    // Only on the first fill; later fills leave the user's check, even on a disabled button.
    if (!m_filled && current >= 1 && current <= NumberedPorts)
        PortButton(current)->setChecked(true);
    ShowHints(ports);
}

void TfSetPort::ShowHints(const QList<TPortInfo> &ports)
{
    // Collects the hints of each port found, plus, outside Windows, those of the cables diagnosed
    // under the system root. An empty list hides the label.
    QList<TMessage> hints;
    for (const TPortInfo &p : ports)
        hints += PortHints(p);
#if !defined(Q_OS_WIN)
    // A cable whose port is missing or may not be opened is not in the list: say why.
    for (const TCableReport &cable : DiagnoseCables(SystemRoot()))
        hints += cable.Hints;
#endif
    m_hints->setText(HintLines(hints));
    m_hints->setVisible(!hints.isEmpty());
}

void TfSetPort::FillDevices()
{
    // Filled again when a cable comes or goes: the port checked stays checked, greyed out
    // when it went away.
    const QAbstractButton *checked = m_choices.checkedButton();
    // The first fill starts from the configured port. Later fills start from the checked device
    // button's port property, or from nothing when the path choice or no choice is checked.
    const QString chosen = !m_filled                          ? Session().ComPort()
                           : checked && checked != ui->cxPath ? checked->property("port").toString()
                                                              : QString();
    // Read before the old buttons are deleted, because the focused widget may be one of them.
    const bool hadFocus = m_devices.contains(qobject_cast<QRadioButton *>(focusWidget()));
    // Each old button leaves the group before it is deleted, and the list is then rebuilt from
    // scratch.
    for (QRadioButton *button : std::as_const(m_devices)) {
        m_choices.removeButton(button);
        delete button;
    }
    m_devices.clear();
    ui->cbCom->clear();
    const QList<TPortInfo> ports = FindPorts();
    auto *layout = qobject_cast<QVBoxLayout *>(ui->wDevices->layout());
    int row = 0;
    bool currentListed = false;
    // Each new button is named cxDevice1, cxDevice2 and so on in list order. It carries its port
    // in the port property that Ok reads and is inserted at the next row, ahead of the layout's
    // other items.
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
        QRadioButton *button = addChoice(p.Port, PortLabel(p), true);
        // A SamePort match checks that button and prevents the absent entry below from being
        // added.
        if (!chosen.isEmpty() && SamePort(chosen, p.Port)) {
            button->setChecked(true);
            currentListed = true;
        }
    }
    ui->lbNoPorts->setVisible(ports.isEmpty());
    // The configured (or checked) port stays visible and checked when it is absent; Ok then
    // keeps it.
    if (!currentListed && !chosen.isEmpty())
        addChoice(chosen, chosen, false)->setChecked(true);
    // The keyboard stays in the list when it was there.
    if (hadFocus && !m_devices.isEmpty()) {
        // Focus goes to the checked device when it can take it, otherwise to the first device
        // button.
        QAbstractButton *stay = m_choices.checkedButton();
        (stay && stay->isEnabled() && stay != ui->cxPath ? stay : m_devices.constFirst())->setFocus();
    }
    ShowHints(ports);
}

void TfSetPort::Ok()
{
    // Numbered mode stores COMn for the checked number, and path mode stores the trimmed text
    // unless it is empty. Device mode stores the checked button's port property. With nothing
    // usable checked the session's port is left as it was, and the dialog is accepted either way.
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
