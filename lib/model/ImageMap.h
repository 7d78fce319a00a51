#pragma once

// Where things lie in the radio image (radio addresses). Every address the program
// uses by name is here, so a reader finds the layout of the radio's memory in one place.

// The 16 bytes before channel 1 belong to no channel; channel n lies at 16 * n.
constexpr int ChannelTableAddress = 0x010;
constexpr int ChannelRecordSize = 16;
// The table holds this many records; a model may use fewer.
constexpr int ChannelTableSize = 16;
// The function settings block.
constexpr int SettingsAddress = 0x120;
constexpr int SettingsEnd = 0x133; // last byte, inclusive
// The model/band block: 'P', the four characters of the model code, the band byte and
// two zero bytes.
constexpr int ModelBandAddress = 0x140;
constexpr int ModelCodeAddress = 0x141;
constexpr int ModelCodeLength = 4;
constexpr int BandCodeAddress = 0x145;
constexpr int ModelBandEnd = 0x147;
// The serial number: 16 characters.
constexpr int SerialAddress = 0x150;
constexpr int SerialLength = 16;
// The write stamp: year (low byte first), month, day, hour, minute, second.
constexpr int StampAddress = 0x160;
constexpr int StampLength = 7;
// Everything from here on is filled with 0xFF by a fresh image up to 0x19F.
constexpr int FreshFillEnd = 0x1A0;
