#pragma once

#include "lib/channels/ChannelPaste.h"

#include <QObject>

#include <functional>

class QKeyEvent;
class QTableWidget;
class TRadioDocument;

// Copy, cut, paste and delete of whole channels in the channel grid, whose table row r
// (from 0) shows channel r + 1.
//
// Clicking a channel number selects that channel; Shift extends the selection to it
// from the last one clicked, Ctrl adds or removes it. From the keyboard, Shift+Space
// selects the current cell's channel and Shift+Up or Shift+Down extends the selection. While the grid has the
// focus and no cell is being edited, it takes Ctrl+C, Ctrl+X, Ctrl+V and Delete for the channels, as a text
// box takes them for text; everywhere else those keys keep their commands (Ctrl+V is Print Preview and Ctrl+X
// Exit). Delete with no whole channel selected is left to the grid, for the current cell. Each cut, delete
// and paste is one edit of the image.
class TChannelClipboard : public QObject
{
    Q_OBJECT

public:
    // texts gives the grid's titles and list items in the language it shows.
    TChannelClipboard(QTableWidget *grid, TRadioDocument &document, std::function<TGridTexts()> texts);

    // The channels whose whole rows are selected, in order.
    QList<int> SelectedChannels() const;
    void SelectChannels(int first, int last);

    void Copy();
    void Cut();
    // Pastes the clipboard's text at the first selected channel (or the current cell's
    // channel) and on to the following ones. A text with a cell that cannot be read
    // changes nothing and says which cells; range cautions come in one message.
    void Paste();
    void Delete();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void NumberPressed(int row);
    // Shift+Space, Shift+Up, Shift+Down on the grid; whether the key was one of them.
    bool SelectWithKeys(const QKeyEvent *key);

    QTableWidget *m_grid;
    std::function<TGridTexts()> m_texts;
    TRadioDocument &m_document;
    int m_anchor = -1; // the row of the channel number clicked last
    Qt::KeyboardModifiers m_pressKeys;
};
