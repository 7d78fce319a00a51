/*
 * Implements what the function windows share: binding lists and check boxes to settings, loading
 * them from the image under a guard, and writing them back on every change. A bound control's
 * change signal reaches ComborPropertiesChange. Unless loading, it opens one TImageEdit named
 * after the control and writes every bound control while that edit lives. The first
 * non-spontaneous show translates and loads the window and places its document frame.
 */
#include "FunctionWindow.h"

#include "gui/lang/TranslateForm.h"
#include "lib/functions/Settings.h"
#include "lib/session/SessionSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QShowEvent>

namespace {

const TSettingInfo &settingOf(const char *key)
{
    const TSettingInfo *s = FindSetting(QLatin1String(key));
    // Every key given to Bind must be in the settings table; Q_ASSERT_X checks this in debug
    // builds.
    Q_ASSERT_X(s, "TFunctionWindow::Bind", key);
    return *s;
}

} // namespace

TFunctionWindow::TFunctionWindow(TImagePart part, TRadioDocument &document, QWidget *parent)
    : QWidget(parent), TEditorWindow(document), m_part(part)
{
}

void TFunctionWindow::Bind(QComboBox *box, const char *key)
{
    const TSettingInfo &s = settingOf(key);
    box->clear();
    box->addItems(s.items);
    // No item is selected until LoadControls sets one, and while none is selected WriteControls
    // leaves the byte alone.
    box->setCurrentIndex(-1);
    m_bindings.push_back({box, &s});
    // The connection is made after the items are added, so filling the list stores nothing.
    connect(box, &QComboBox::currentIndexChanged, this, [this, box] { ComborPropertiesChange(box); });
}

void TFunctionWindow::Bind(QCheckBox *box, const char *key)
{
    m_bindings.push_back({box, &settingOf(key)});
    connect(box, &QCheckBox::toggled, this, [this, box] { ComborPropertiesChange(box); });
}

void TFunctionWindow::RefreshFromImage()
{
    // The guard covers translating as well as loading, so no change signal raised on the way
    // stores anything.
    SetLoading(true);
    if (Session().LangIndex() > 0)
        TranslateForm(this, Session().LangName(), true);
    LoadFromImage();
    SetLoading(false);
}

void TFunctionWindow::LoadFromImage()
{
    // The earlier guard state is restored, not cleared, so a call made during RefreshFromImage
    // leaves the guard on for RefreshFromImage to clear.
    const bool was = Loading();
    SetLoading(true);
    LoadControls();
    SetLoading(was);
}

void TFunctionWindow::LoadControls()
{
    for (const Binding &b : m_bindings) {
        if (auto *box = qobject_cast<QComboBox *>(b.control))
            box->setCurrentIndex(SettingIndex(Document().Image(), *b.setting));
        else if (auto *check = qobject_cast<QCheckBox *>(b.control))
            check->setChecked(SettingChecked(Document().Image(), *b.setting));
    }
}

void TFunctionWindow::WriteControls()
{
    for (const Binding &b : m_bindings) {
        if (auto *box = qobject_cast<QComboBox *>(b.control)) {
            // A byte the list has no item for (a time-out of 20 kept from the radio, the
            // erased whisper byte of a fresh image) stays as it is.
            if (box->currentIndex() >= 0)
                StoreSettingIndex(Document(), *b.setting, box->currentIndex());
        } else if (auto *check = qobject_cast<QCheckBox *>(b.control)) {
            StoreSettingChecked(Document(), *b.setting, check->isChecked());
        }
    }
}

void TFunctionWindow::ComborPropertiesChange(const QWidget *control)
{
    // Change signals raised while LoadControls sets the controls arrive here with the guard on and
    // are ignored.
    if (!Loading())
        StoreToImage(StepName(control));
}

void TFunctionWindow::StoreToImage(const QString &step)
{
    // The edit lives until this function returns, so all bound controls are written inside one
    // edit of part m_part.
    TImageEdit edit(Document(), m_part, 0, step, this);
    WriteControls();
}

QString TFunctionWindow::StepName(const QWidget *control) const
{
    QString name;
    if (auto *check = qobject_cast<const QCheckBox *>(control)) {
        name = check->text();
    } else {
        // If several labels name the control as their buddy, the last one found wins; if none
        // does, the name stays empty.
        for (const QLabel *label : findChildren<QLabel *>())
            if (label->buddy() == control)
                name = label->text();
    }
    // Drops the mnemonic markers, e.g. "&Beep" becomes "Beep".
    return name.remove(u'&');
}

void TFunctionWindow::btnCancelClick()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

void TFunctionWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous shows, such as a restore from the window system, and any show after the first do
    // nothing here.
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    RefreshFromImage();
    // The windows open at the top left of the main window's document area.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->move(20, 20);
}

bool TFunctionWindow::event(QEvent *event)
{
    // A fixed-size window: its document frame offers minimising and closing, no maximising.
    if (event->type() == QEvent::ParentChange) {
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
            frame->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                  Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    }
    return QWidget::event(event);
}
