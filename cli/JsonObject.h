#pragma once

// The JSON the commands print with --json: objects that keep their keys in the order
// they were added, printed compact.

#include <QList>
#include <QString>
#include <QStringList>

class TJsonObject
{
public:
    TJsonObject &add(const char *key, const QString &value);
    TJsonObject &add(const char *key, const char *value) { return add(key, QString::fromUtf8(value)); }
    TJsonObject &add(const char *key, bool value);
    TJsonObject &add(const char *key, int value);
    TJsonObject &add(const char *key, const TJsonObject &value);
    TJsonObject &addNull(const char *key);
    QString text() const { return u'{' + m_members.join(u',') + u'}'; }

private:
    TJsonObject &addRaw(const char *key, const QString &json);

    QStringList m_members;
};

// A string as a JSON string literal, quotes included.
QString JsonString(const QString &text);
// Objects joined into a JSON array.
QString JsonArray(const QList<TJsonObject> &items);
