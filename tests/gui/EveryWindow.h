#pragma once

// Every window of the desktop program, opened offscreen as a user finds it, in either
// language: the main window with its channel grid, each editor window in the main
// window's document area, and each dialog. Tests that check something of every window
// (the keyboard, the names screen readers speak) run as a table over EveryWindowCases().

#include "GuiTestSupport.h"

#include "gui/app/FrmAbout.h"
#include "gui/app/MainFrm.h"
#include "gui/app/UndoHistory.h"
#include "gui/channels/ToneOption.h"
#include "gui/interchange/Compare.h"
#include "gui/interchange/ImportChannels.h"
#include "gui/lang/SetLanguage.h"
#include "gui/link/ReadRadio.h"
#include "gui/link/SetPort.h"
#include "gui/link/WriteMany.h"
#include "gui/link/WriteRadio.h"
#include "gui/model/Model.h"
#include "lib/channels/Channel.h"
#include "lib/channels/ChannelColumns.h"
#include "lib/model/ImageEdit.h"
#include "lib/model/RadioDocument.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <vector>

// One window of the program and how it is opened; open returns the window to look at
// (for an editor window, the main window's document window holding it).
struct TWindowCase
{
    const char *name;
    std::function<QWidget *(class TWindowBench &)> open;
};

// What every window needs around it: a session in the chosen language with two serial
// ports present, a channel in use, the main window, and a data file and a channel list to
// compare and import.
class TWindowBench
{
public:
    explicit TWindowBench(int langIndex) : session(langIndex)
    {
        SetPortFinder([] {
            return QList<TPortInfo>{{QStringLiteral("ttyUSB0"), QStringLiteral("USB serial")},
                                    {QStringLiteral("ttyUSB1"), QStringLiteral("USB serial")}};
        });
        main = std::make_unique<TfMainFrm>();
        main->resize(1100, 700);
        main->show();
        {
            TImageEdit edit(doc(), TImagePart::All, 0, QStringLiteral("setup"));
            WriteNewChannel(doc(), 1, QStringLiteral("451.00000"));
            WriteNewChannel(doc(), 2, QStringLiteral("452.00000"), QStringLiteral("462.00000"));
        }
        doc().SetModified(false);
        main->UndoHistory()->Stack()->clear();
        csv = session.path(QStringLiteral("list.csv"));
        WriteBytes(csv,
                   QByteArrayLiteral("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                                     "DtcsCode,DtcsPolarity,Mode,TStep,Skip,Power,Comment\n"
                                     "0,Depot,462.562500,,0.000000,Tone,100.0,88.5,023,NN,FM,5.00,,5.0W,\n"
                                     "1,Yard,462.587500,,0.000000,,88.5,88.5,023,NN,NFM,5.00,,1.0W,\n"));
    }
    ~TWindowBench()
    {
        owned.clear();
        main.reset();
        SetPortFinder([] { return QList<TPortInfo>(); });
    }
    TWindowBench(const TWindowBench &) = delete;
    TWindowBench &operator=(const TWindowBench &) = delete;

    TRadioDocument &doc() { return main->Document(); }

    // Keeps a dialog for the length of the test and shows it.
    QWidget *keep(QWidget *w)
    {
        owned.emplace_back(w);
        w->show();
        return w;
    }
    // The document window of an editor, opened from the main window.
    QWidget *editor(TCommand command)
    {
        main->RunCommand(command);
        QWidget *w = main->EditorWindow(command);
        return w ? w->parentWidget() : nullptr;
    }

    GuiSession session;
    MsgRecorder messages;
    FileDialogScript files;
    std::unique_ptr<TfMainFrm> main;
    std::vector<std::unique_ptr<QWidget>> owned;
    QString csv;
};

inline std::vector<TWindowCase> EveryWindowCases()
{
    using B = TWindowBench;
    return {
        {"main window with Channel Information", [](B &b) { return b.editor(CmdChInfo); }},
        {"Channel Edit", [](B &b) { return b.editor(CmdBInfoEdit); }},
        {"Key Function", [](B &b) { return b.editor(CmdKeyFun); }},
        {"Vox Function", [](B &b) { return b.editor(CmdVoxFun); }},
        {"Optional Function", [](B &b) { return b.editor(CmdOptFun); }},
        {"Radio Information", [](B &b) { return b.editor(CmdInfoMsg); }},
        {"Channel Tone Option", [](B &b) { return b.keep(new TfToneOption(b.main.get())); }},
        {"Read", [](B &b) { return b.keep(new TfReadRadio(b.main.get())); }},
        {"Write", [](B &b) { return b.keep(new TfWriteRadio(b.doc(), b.main.get())); }},
        {"Write To Several Radios", [](B &b) { return b.keep(new TfWriteMany(b.doc(), b.main.get())); }},
        {"Communication Port", [](B &b) { return b.keep(new TfSetPort(b.main.get(), false)); }},
        {"Language File Setup", [](B &b) { return b.keep(new TfSetLanguage(b.main.get())); }},
        {"Model Information", [](B &b) { return b.keep(new TfModel(b.doc().Model(), b.main.get())); }},
        {"Compare",
         [](B &b) {
             TImageBytes other = b.doc().Image();
             other[0x131] = 7;
             return b.keep(new TfCompare(b.doc().Image(), other, QString(), QStringLiteral("b.dat"), false,
                                         b.main.get()));
         }},
        {"Import Channels",
         [](B &b) -> QWidget * { return OpenImportChannels(b.main.get(), b.doc(), b.csv); }},
        {"About", [](B &b) { return b.keep(new TfFrmAbout(b.main.get())); }},
    };
}

// The number of the window of that name in EveryWindowCases().
inline int WindowCase(const char *name)
{
    const std::vector<TWindowCase> cases = EveryWindowCases();
    for (int i = 0; i < int(cases.size()); ++i) {
        if (qstrcmp(cases[i].name, name) == 0)
            return i;
    }
    qFatal("no window %s", name);
    return -1;
}

// A table of every window in both languages, for a test's _data function: columns
// "lang" (0 English, 1 Chinese) and "window" (an index into EveryWindowCases()).
inline void EveryWindowInBothLanguages()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<int>("window");
    const std::vector<TWindowCase> cases = EveryWindowCases();
    for (int lang : {0, 1}) {
        for (int i = 0; i < int(cases.size()); ++i)
            QTest::addRow("%s, %s", lang ? "Chinese" : "English", cases[i].name) << lang << i;
    }
}

// Opens window number index of EveryWindowCases() and makes its top-level window active.
inline QWidget *OpenAndActivate(TWindowBench &bench, int index)
{
    QWidget *w = EveryWindowCases().at(index).open(bench);
    if (!w)
        return nullptr;
    QWidget *top = w->window();
    QApplication::setActiveWindow(top);
    if (!QTest::qWaitForWindowActive(top))
        qWarning("window not active");
    QCoreApplication::processEvents();
    return w;
}

// The control a focus lands in: a spin box or an editable list rather than its text box.
inline QWidget *ControlOf(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QComboBox *>(p))
            return p;
        if (p->isWindow())
            break;
    }
    return w;
}

// A short description of a control for messages: its object name, or its class and the
// name of its nearest named parent.
inline QString ControlName(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(none)");
    if (!w->objectName().isEmpty() && !w->objectName().startsWith(QStringLiteral("qt_")))
        return w->objectName();
    QString name = QString::fromLatin1(w->metaObject()->className());
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QStringLiteral("qt_")))
            return name + QStringLiteral(" in ") + p->objectName();
    }
    return name;
}

inline bool InsideAny(const QWidget *w, const QWidget *top, const std::function<bool(const QWidget *)> &is)
{
    for (const QWidget *p = w->parentWidget(); p && p != top; p = p->parentWidget()) {
        if (is(p))
            return true;
    }
    return false;
}

// The controls of a window a user works with: buttons, text boxes, lists, spin boxes,
// tables and trees, tab bars, read-only text boxes; visible and enabled. Parts of another
// control (the text box of a spin box, the buttons of a toolbar or of a table's corner)
// are left out, and so are the controls of the main window's document windows other than
// the active one, which the keyboard reaches with Ctrl+Tab.
inline QList<QWidget *> InteractiveControls(QWidget *top)
{
    QList<QWidget *> out;
    QMdiSubWindow *active = nullptr;
    if (auto *area = top->findChild<QMdiArea *>())
        active = area->currentSubWindow();
    for (QWidget *w : top->findChildren<QWidget *>()) {
        if (w->isWindow() || !w->isVisibleTo(top) || !w->isEnabled() || w->focusProxy())
            continue;
        const bool kind = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
                          qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
                          (qobject_cast<QAbstractItemView *>(w) && !qobject_cast<QHeaderView *>(w)) ||
                          qobject_cast<QTabBar *>(w) || qobject_cast<QPlainTextEdit *>(w) ||
                          qobject_cast<QTextEdit *>(w);
        if (!kind)
            continue;
        const bool part = InsideAny(w, top, [](const QWidget *p) {
            return qobject_cast<const QToolBar *>(p) || qobject_cast<const QAbstractItemView *>(p) ||
                   qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p) ||
                   qobject_cast<const QTabBar *>(p) || qobject_cast<const QMenuBar *>(p);
        });
        if (part)
            continue;
        bool otherDocument = false;
        for (const QWidget *p = w->parentWidget(); p && p != top; p = p->parentWidget()) {
            if (auto *frame = qobject_cast<const QMdiSubWindow *>(p))
                otherDocument = frame != active;
        }
        if (!otherDocument)
            out.append(w);
    }
    return out;
}
