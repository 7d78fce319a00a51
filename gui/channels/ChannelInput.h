#pragma once

// Keyboard and mouse rules that the channel grid and the channel edit form share: which
// keys a frequency box and a tone box take, Enter and double-click in them, and how a
// tone box is filled and set.

#include <QObject>

#include <functional>

class QComboBox;
class QWidget;

// Watches one input control (a line edit, a combo box and its line edit).
class TInputFilter : public QObject
{
    Q_OBJECT

public:
    enum Keys {
        AnyKeys,       // every key
        FrequencyKeys, // digits and the point
        ToneKeys,      // digits, the point and D, I, N in either case
    };

    // Installs itself on target, and on the line edit of an editable combo box. Backspace,
    // Enter and keys that type nothing (arrows, Tab, shortcuts) always pass; any other
    // typed character outside keys is dropped.
    TInputFilter(QWidget *target, Keys keys);

    // Run instead of the control's own handling of Enter.
    std::function<void()> OnEnter;
    // Run on a double-click.
    std::function<void()> OnDoubleClick;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Keys m_keys;
};

// Makes box a tone box: the drop-down tone list (item 0 the no-tone text), typed text
// allowed, no completion (a typed 88 must stay 88, not become 88.5).
void SetupToneBox(QComboBox *box);
// Shows a tone text in a tone box: selects the item with that text, or types the text
// when it is no item.
void SetToneText(QComboBox *box, const QString &text);
// Whether widget is box or lies inside it (its line edit, its pop-up list).
bool InsideBox(const QWidget *widget, const QWidget *box);
