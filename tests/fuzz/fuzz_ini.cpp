// INI reader and writer: any bytes decode, every key found reads back, and a value
// written reads back the same, before and after the text is written out and parsed
// again.

#include "FuzzSession.h"

#include "lib/lang/IniFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    bool gbk = false;
    const QString text = TIniFile::Decode(bytes, &gbk);
    TIniFile ini;
    ini.SetText(text);

    // Names in capitals find the same key wherever case folding makes them the same name.
    // Some capitals spell another name: "ß" gives "SS", "ı" gives "I".
    const auto sameName = [](const QString &a, const QString &b) {
        return a.toCaseFolded() == b.toCaseFolded();
    };
    const QStringList sections = ini.Sections();
    for (const QString &section : sections.mid(0, 16)) {
        for (const QString &key : ini.Keys(section).mid(0, 16)) {
            bool found = false;
            ini.Value(section, key, QString(), &found);
            FUZZ_CHECK(found);
            const QString upperSection = section.toUpper();
            const QString upperKey = key.toUpper();
            if (sameName(upperSection, section) && sameName(upperKey, key))
                FUZZ_CHECK(ini.Contains(upperSection, upperKey));
        }
    }

    // Update a key of the file in place, and add one that is new.
    const QString value = QStringLiteral("a, b \\ c ; d");
    QString section = QStringLiteral("Fuzz");
    QString key = QStringLiteral("Key");
    if (!sections.isEmpty() && !ini.Keys(sections.first()).isEmpty()) {
        section = sections.first();
        key = ini.Keys(section).first();
    }
    ini.SetValue(section, key, value);
    ini.SetValue(QStringLiteral("Added"), QStringLiteral("Com"), QStringLiteral("ttyUSB0"));
    FUZZ_CHECK(ini.Value(section, key, QString()) == value);
    FUZZ_CHECK(ini.Value(QStringLiteral("ADDED"), QStringLiteral("com"), QString()) ==
               QLatin1String("ttyUSB0"));

    TIniFile again;
    again.SetText(ini.Text());
    FUZZ_CHECK(again.Value(section, key, QString()) == value);
    FUZZ_CHECK(again.Value(QStringLiteral("added"), QStringLiteral("COM"), QString()) ==
               QLatin1String("ttyUSB0"));
    // Every key reads the same from the written text. (The text itself may differ: a
    // stray carriage return at the end of a line is not kept.)
    for (const QString &sec : ini.Sections().mid(0, 16))
        for (const QString &k : ini.Keys(sec).mid(0, 16))
            FUZZ_CHECK(again.Value(sec, k, QString()) == ini.Value(sec, k, QString()));
    return 0;
}
