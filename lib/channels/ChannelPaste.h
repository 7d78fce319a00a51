#pragma once

// Channels as text on the clipboard, as the channel grid copies and pastes them: one
// tab-separated line per channel holding the grid's columns 2 to 11 as it shows them,
// after a header line of their titles. Text from a spreadsheet reads back the same way.

#include "lib/model/RadioDocument.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// The texts the grid shows in its current language, so that what it copies reads back
// and what the user types in that language is understood. Empty entries take the
// built-in texts.
struct TGridTexts
{
    QStringList Titles;       // titles of columns 1 to 11 (index 0 is column 1)
    QList<QStringList> Items; // list items of columns 1 to 11
    QString NoTone;           // the no-tone text

    QString Title(int c) const;
    QStringList ItemsOf(int c) const { return Items.value(c - 1); }
};

// The channels as lines of text: the titles of columns 2 to 11, then one line per
// channel with its cells' shown texts (an absent channel's cells are empty). Every line
// ends with a line break.
QString ChannelsToText(const TImageBytes &image, const QList<int> &channels, const TGridTexts &texts = {});

// Pasted text read for channels First, First + 1, ... through the rules of typing into
// the grid's cells.
struct TChannelPaste
{
    int First = 0;
    // Per channel the texts SetChannelField takes for columns 2 to 11 in order; an empty
    // list erases the channel (a row without any text).
    QList<QStringList> Rows;
    // Why nothing can be pasted: one line per cell that cannot be read, and for rows
    // that would lie past the last channel. Empty when the paste can go ahead.
    QStringList Bad;
    // One line per frequency taken after a range caution, and per tone that the tone
    // list's form changed.
    QStringList Cautions;
};

// Reads tab-separated rows. The first line is a header when its first cell is the title
// of the RX column, or when none of its cells is a number (a spreadsheet's own header). Short rows are filled
// with the values a channel typed into the grid gets: TX as RX, no tones, High, Wide, and the options off.
// Frequencies pass the range check and the raster, tones NormaliseTone (any case), list cells take an item's
// text or its index.
TChannelPaste ReadChannelPaste(const QString &text, int first, const TModelInfo &model,
                               const TGridTexts &texts = {});
// Writes a paste without bad cells as one edit of the image, named step. Returns whether
// the image changed.
bool ApplyChannelPaste(TRadioDocument &document, const TChannelPaste &paste, const QString &step,
                       QObject *source = nullptr);
// Erases the channels as one edit of the image, named step.
bool EraseChannels(TRadioDocument &document, const QList<int> &channels, const QString &step,
                   QObject *source = nullptr);

// The texts of channel copying and pasting and of the out-of-band mark, from the
// [Editing] section of the current language's file, or the built-in English text.
QString EditingText(const char *key);
// The messages of a paste: why it was refused, and the cautions it was taken with. Each
// is empty when there is nothing to say.
QString PasteRefusedText(const TChannelPaste &paste);
QString PasteCautionText(const TChannelPaste &paste);

// The tip of a frequency that lies outside the current band ("Outside the band 450 -
// 470MHz"); empty for a frequency inside it. The grid and the edit form tint such
// frequencies.
QString OutsideBandTip(double mhz, const TModelInfo &model);
