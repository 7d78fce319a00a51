/*
 * Rewrites a form's visible texts from its section of a language file. TranslateForm loads the
 * file into a Translator, sets the window title, and walks the form's object tree depth first.
 * visit picks one branch per object kind and looks up keys built from the object's name, keeping
 * the current text whenever a key is missing. Forms of their own found below the form are skipped
 * together with their subtrees. TranslateOnFirstShow runs this once per form, on its first show.
 */
#include "TranslateForm.h"

#include "lib/lang/IniFile.h"
#include "lib/lang/Language.h"
#include "lib/session/SessionSettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QWidget>

namespace {

// Values of the dynamic property "tag"; an object without that property reads 0 and is translated
// in full.
constexpr int LeaveItems = -2;
constexpr int FirstItemOnly = -3;

class Translator
{
public:
    Translator(const QString &section, bool withItems) : m_section(section), m_withItems(withItems) {}
    bool load(const QString &path) { return m_ini.Load(path); }

    // The current text is passed as the lookup's default, so an absent key leaves the control
    // unchanged.
    QString text(const QString &key, const QString &current) const
    {
        return m_ini.Value(m_section, key, current);
    }

    void visit(QObject *object);
    void walk(QObject *parent);

private:
    void translateAction(QAction *action);
    void translateCombo(QComboBox *combo, int tag);
    void translateTable(QTableWidget *table);
    void translateList(QListWidget *list);
    void translateTabs(QTabWidget *tabs);

    TIniFile m_ini;
    QString m_section;
    bool m_withItems;
};

int tagOf(const QObject *object)
{
    return object->property("tag").toInt();
}

// A child that is a window of its own (a dialog or a document window) has its own section;
// pop-up menus are windows too, but they belong to the form that designed them.
bool isOtherForm(const QObject *object)
{
    if (qobject_cast<const QMenu *>(object))
        return false;
    if (qobject_cast<const QDialog *>(object) || qobject_cast<const QMdiSubWindow *>(object) ||
        qobject_cast<const QMainWindow *>(object))
        return true;
    const auto *w = qobject_cast<const QWidget *>(object);
    return w && w->isWindow();
}

void Translator::walk(QObject *parent)
{
    // A skipped form is not descended into, so controls inside a child dialog are left for that
    // dialog's own section.
    for (QObject *child : parent->children()) {
        if (isOtherForm(child))
            continue;
        visit(child);
        walk(child);
    }
}

void Translator::translateAction(QAction *action)
{
    const QString name = action->objectName();
    // Unnamed actions and separators have no key of their own.
    if (name.isEmpty() || action->isSeparator())
        return;
    action->setText(text(name + QStringLiteral(".Caption"), action->text()));
    action->setToolTip(text(name + QStringLiteral(".Hint"), action->toolTip()));
}

void Translator::translateCombo(QComboBox *combo, int tag)
{
    const QString name = combo->objectName();
    const int selected = combo->currentIndex();
    // For example, five items with tag -3 look up only "name.0", and without the tag they look up
    // "name.0" to "name.4"; an empty combo box looks up nothing.
    const int count = tag == FirstItemOnly ? qMin(1, combo->count()) : combo->count();
    for (int i = 0; i < count; ++i)
        combo->setItemText(i, text(name + u'.' + QString::number(i), combo->itemText(i)));
    // The index read before the loop is set back, so the same item stays selected.
    combo->setCurrentIndex(selected);
}

void Translator::translateTable(QTableWidget *table)
{
    const QString name = table->objectName();
    for (int c = 0; c < table->columnCount(); ++c) {
        QTableWidgetItem *head = table->horizontalHeaderItem(c);
        const QString current = head ? head->text() : QString();
        const QString key = name + u'.' + QString::number(c + 1);
        // Only columns named in the file are touched, so no header item is created for the others;
        // keys count from 1, so column 0 uses "name.1".
        if (!m_ini.Contains(m_section, key))
            continue;
        if (!head) {
            head = new QTableWidgetItem;
            table->setHorizontalHeaderItem(c, head);
        }
        head->setText(text(key, current));
    }
}

void Translator::translateList(QListWidget *list)
{
    const QString name = list->objectName();
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setText(text(name + u'.' + QString::number(i), list->item(i)->text()));
}

void Translator::translateTabs(QTabWidget *tabs)
{
    for (int i = 0; i < tabs->count(); ++i) {
        const QString name = tabs->widget(i)->objectName();
        if (!name.isEmpty())
            tabs->setTabText(i, text(name + QStringLiteral(".Caption"), tabs->tabText(i)));
    }
}

void Translator::visit(QObject *object)
{
    const QString name = object->objectName();
    // Objects without a name, and Qt's own children named "qt_…", have no keys.
    if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")))
        return;
    const QString caption = name + QStringLiteral(".Caption");
    const int tag = tagOf(object);

    // The name a screen reader speaks, for a control that has no label of its own.
    if (auto *widget = qobject_cast<QWidget *>(object))
        widget->setAccessibleName(text(name + QStringLiteral(".AccessibleName"), widget->accessibleName()));

    // Each object takes one branch only. Push and tool buttons are tested before QAbstractButton,
    // so the generic branch gets only the other buttons, such as check boxes and radio buttons.
    if (auto *label = qobject_cast<QLabel *>(object)) {
        label->setText(text(caption, label->text()));
    } else if (auto *action = qobject_cast<QAction *>(object)) {
        translateAction(action);
    } else if (auto *menu = qobject_cast<QMenu *>(object)) {
        menu->setTitle(text(caption, menu->title()));
        menu->menuAction()->setToolTip(text(name + QStringLiteral(".Hint"), menu->menuAction()->toolTip()));
    } else if (auto *push = qobject_cast<QPushButton *>(object)) {
        push->setText(text(caption, push->text()));
    } else if (auto *tool = qobject_cast<QToolButton *>(object)) {
        tool->setText(text(caption, tool->text()));
        tool->setToolTip(text(name + QStringLiteral(".Hint"), tool->toolTip()));
    } else if (auto *table = qobject_cast<QTableWidget *>(object)) {
        if (tag != LeaveItems)
            translateTable(table);
    } else if (auto *combo = qobject_cast<QComboBox *>(object)) {
        if (m_withItems && tag != LeaveItems)
            translateCombo(combo, tag);
    } else if (auto *button = qobject_cast<QAbstractButton *>(object)) {
        // check boxes and radio buttons
        button->setText(text(caption, button->text()));
    } else if (auto *group = qobject_cast<QGroupBox *>(object)) {
        group->setTitle(text(caption, group->title()));
    } else if (auto *tabs = qobject_cast<QTabWidget *>(object)) {
        translateTabs(tabs);
    } else if (auto *list = qobject_cast<QListWidget *>(object)) {
        if (tag != LeaveItems)
            translateList(list);
    }
}

} // namespace

QString FormSectionName(const QWidget *form)
{
    // Class TfChInfo gives fChInfo. A class name without Tf falls back to the object name, which
    // loses its T only if it too starts with Tf; for example, the object name "Main" stays "Main".
    QString name = QString::fromLatin1(form->metaObject()->className());
    if (!name.startsWith(QStringLiteral("Tf")))
        name = form->objectName();
    if (name.startsWith(QStringLiteral("Tf")))
        name.remove(0, 1);
    return name;
}

void TranslateForm(QWidget *form, const QString &langName, bool withItems)
{
    if (!form)
        return;
    const QString section = FormSectionName(form);
    Translator t(section, withItems);
    t.load(LanguageFilePath(langName));
    form->setWindowTitle(t.text(section + QStringLiteral(".Caption"), form->windowTitle()));
    t.walk(form);
}

bool TranslateOnFirstShow(QWidget *form, bool &shown)
{
    if (shown)
        return false;
    shown = true;
    // Index 0 is the built-in language and is not translated, but the form is still marked shown,
    // so its first show is reported only once.
    if (Session().LangIndex() > 0)
        TranslateForm(form, Session().LangName(), false);
    return true;
}
