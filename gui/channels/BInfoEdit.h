#pragma once

#include "gui/app/EditorWindow.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace Ui {
class TfBInfoEdit;
}

// The Channel Edit window: one channel, the current channel of the session, with one
// control per field. The spin box picks the channel; every change stores all fields of
// the window into that channel at once, as one edit of the image.
class TfBInfoEdit : public QWidget, public TEditorWindow
{
    Q_OBJECT

public:
    explicit TfBInfoEdit(TRadioDocument &document, QWidget *parent = nullptr);
    ~TfBInfoEdit() override;

    // Shows the current channel. Loading stores nothing.
    void LoadFromImage() override;
    // Another window chose a channel: the form shows it.
    void CurrentChannelChanged() override;
    // Reloads when the window shows that channel.
    void ReloadChannel(int channel) override;
    // Writes every field of the window into the current channel; what names the control
    // the user changed.
    void StoreToImage(const QString &what);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void EnableFields(bool on);
    void ClearFields();

    void sexdChange();
    void eReceiveChanged();
    void eSendChanged();
    void ToneExit(QComboBox *box);
    void ToneDblClick(QComboBox *box);
    // The caption of the label or check box that names a control, without the accelerator
    // and the unit.
    QString Caption(const QWidget *control) const;

    Ui::TfBInfoEdit *ui;
    QList<std::pair<QCheckBox *, int>> Checks; // check box and field kind, in store order
    bool Loading = false;                      // the loading guard
    bool Shown = false;
};
