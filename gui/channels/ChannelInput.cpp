/*
 * Filters typed keys and double-clicks on the channel input controls, and fills and sets tone
 * combo boxes. TInputFilter drops printable characters that its key set does not allow, and hands
 * Enter and double-click to optional callbacks.
 */
#include "ChannelInput.h"

#include "lib/codec/Tone.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool typedCharAllowed(QChar c, TInputFilter::Keys keys)
{
    if (c.isDigit() || c == u'.')
        return true;
    if (keys == TInputFilter::ToneKeys)
        return QStringLiteral("DINdin").contains(c);
    return false;
}

} // namespace

TInputFilter::TInputFilter(QWidget *target, Keys keys) : QObject(target), m_keys(keys)
{
    target->installEventFilter(this);
    // An editable combo box receives typed keys in its line edit, so the filter watches that as
    // well.
    if (auto *box = qobject_cast<QComboBox *>(target)) {
        if (box->lineEdit())
            box->lineEdit()->installEventFilter(this);
    }
}

bool TInputFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Without an OnEnter callback, Enter reaches the control as usual.
            if (!OnEnter)
                return false;
            OnEnter();
            return true;
        }
        // Ctrl and Alt combinations are shortcuts, not typing, so they pass.
        if (m_keys == AnyKeys || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        for (const QChar c : key->text()) {
            // One disallowed printable character drops the whole event. Backspace's text is not
            // printable, so it passes.
            if (c.isPrint() && !typedCharAllowed(c, m_keys))
                return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && OnDoubleClick) {
        OnDoubleClick();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void SetupToneBox(QComboBox *box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->addItems(DropDownToneList());
}

void SetToneText(QComboBox *box, const QString &text)
{
    // Only an exact match selects an item, so a typed 88 does not select 88.5.
    const int i = box->findText(text, Qt::MatchExactly);
    if (i >= 0)
        box->setCurrentIndex(i);
    else
        box->setEditText(text);
}

bool InsideBox(const QWidget *widget, const QWidget *box)
{
    // Climbs across window borders too: the pop-up list of a combo box is a window of
    // its own whose parent is the box.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w == box)
            return true;
    }
    return false;
}
