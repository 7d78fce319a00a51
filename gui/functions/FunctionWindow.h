#pragma once

#include "gui/app/EditorWindow.h"
#include "lib/model/ImageEdit.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
struct TSettingInfo;

// What the function windows (optional, key and VOX functions, radio information) have in
// common: fixed-size document windows of the main window that show part of the radio
// image and store every change the user makes at once, through one edit of the image.
//
// A window binds its lists and check boxes to settings of the core's settings table; the
// lists take their items from there. It keeps a loading guard while it fills its controls
// from the image, so that loading never stores.
class TFunctionWindow : public QWidget, public TEditorWindow
{
    Q_OBJECT

public:
    // Translates the window into the current language (unless that is the first one) and
    // fills its controls from the image.
    void RefreshFromImage();
    // Fills the controls from the image again, under the loading guard.
    void LoadFromImage() final;

protected:
    TFunctionWindow(TImagePart part, TRadioDocument &document, QWidget *parent);

    // Binds a list to a list setting (filling its items from the settings table) or a
    // check box to a check-box setting. Their changes store the window.
    void Bind(QComboBox *box, const char *key);
    void Bind(QCheckBox *box, const char *key);

    // The loading guard. A window may keep it elsewhere (the radio information window
    // keeps it in the serial box's tag).
    virtual bool Loading() const { return m_loading; }
    virtual void SetLoading(bool on) { m_loading = on; }

    // Sets the controls from the image. By default: every bound control, in binding order.
    virtual void LoadControls();
    // Writes the window's controls into the image. By default: every bound control. A list
    // without a selection (its byte has no item) leaves its byte as it was.
    virtual void WriteControls();

    // The change handler of every bound control: unless loading, stores the window in
    // one edit named after the control.
    void ComborPropertiesChange(const QWidget *control);
    void StoreToImage(const QString &step);

    // Closes the window (its document frame, when it has one).
    void btnCancelClick();

    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The name of a change to the control, as an undo list shows it: the caption of the
    // control's label, or its own caption.
    QString StepName(const QWidget *control) const;

    struct Binding
    {
        QWidget *control;
        const TSettingInfo *setting;
    };
    std::vector<Binding> m_bindings;
    TImagePart m_part;
    bool m_loading = false;
    bool m_shown = false;
};
