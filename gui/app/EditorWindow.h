#pragma once

#include "lib/model/ImageEdit.h"
#include "lib/model/RadioDocument.h"
#include "lib/print/PrintTables.h"

// What the main window asks of its editor windows (the channel grid, the channel edit
// form and the function windows). Every editor window is a QWidget that also derives
// from this class, and is registered once in Editors.cpp.
//
// A window stores a change through a TImageEdit with itself as the source. The main
// window hears the edit's signal and tells every other open editor window with
// ImageChanged; the storing window is not told, since it already shows the new bytes.
// So no window reloads another by hand, or calls RefreshViews after a store.
class TEditorWindow
{
public:
    explicit TEditorWindow(TRadioDocument &document) : m_document(document) {}
    virtual ~TEditorWindow() = default;

    // The document the window shows and edits.
    TRadioDocument &Document() const { return m_document; }

    // Reads every control again from the radio image.
    virtual void LoadFromImage() {}
    // Reads what the window shows of one channel (1-based) again: the grid its row, the
    // channel edit form everything when it shows that channel.
    virtual void ReloadChannel(int channel) { (void)channel; }
    // The document's current channel changed in another window: the channel grid moves
    // its selection to it.
    virtual void CurrentChannelChanged() {}
    // Ends an edit in progress in a control that has not stored yet (the grid's in-cell
    // editor and in-cell lists), before any command runs.
    virtual void EndCellEditing() {}
    // Reads the controls again from the image, then appends what the window contributes
    // to the printout to tables, from what its controls show.
    virtual void FillReportRows(TReportTables &tables) { (void)tables; }

    // The image changed through an edit that another window (or an undo, a paste, an
    // import) made. channel is the channel for TImagePart::Channel, else 0. By default a
    // changed channel goes to ReloadChannel and every other part to LoadFromImage; a
    // window that does not show some part overrides this to leave it alone (the grid
    // shows neither the settings nor the serial number).
    virtual void ImageChanged(TImagePart part, int channel)
    {
        if (part == TImagePart::Channel)
            ReloadChannel(channel);
        else
            LoadFromImage();
    }

private:
    TRadioDocument &m_document;
};
