#pragma once

// Two radio images compared by what they mean rather than by their bytes: the model and
// band, the serial number, every field of every channel and every function setting, each
// named and shown as the command-line tool's channels and settings commands show it.

#include "lib/model/ImageBytes.h"

#include <QList>
#include <QString>

struct TImageDifference
{
    int Channel = 0; // the channel, or 0 for the model, band, serial number and settings
    QString Field;   // "rx", "squelch_level", "model", "band", "serial"; empty when a channel
                     // is present in one image only
    QString Before;
    QString After;

    // "channel 3 rx: 462.56250 -> 462.58750", "channel 5: present -> absent",
    // "squelch_level: 5 -> 3".
    QString Line() const;
};

// What differs from image a to image b, in order: model, band, serial number, channels
// 1 to 16, settings. The session state is left as it was.
QList<TImageDifference> DiffImages(const TImageBytes &a, const TImageBytes &b);
