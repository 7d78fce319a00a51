/*
 * Builds compact JSON text by hand. Each add appends one already-encoded "key":value member in
 * call order, and text() or JsonArray then wrap the members in braces or brackets. String escaping
 * is borrowed from QJsonDocument.
 */
#include "JsonObject.h"

#include <QJsonArray>
#include <QJsonDocument>

QString JsonString(const QString &text)
{
    // A one-element array is serialized and its brackets are cut off: a"b becomes ["a\"b"] and
    // then "a\"b".
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

TJsonObject &TJsonObject::addRaw(const char *key, const QString &json)
{
    // Keys are escaped like values and never checked for duplicates, so a repeated key appears
    // twice.
    m_members.append(JsonString(QString::fromUtf8(key)) + u':' + json);
    return *this;
}

TJsonObject &TJsonObject::add(const char *key, const QString &value)
{
    return addRaw(key, JsonString(value));
}

TJsonObject &TJsonObject::add(const char *key, bool value)
{
    return addRaw(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

TJsonObject &TJsonObject::add(const char *key, int value)
{
    return addRaw(key, QString::number(value));
}

TJsonObject &TJsonObject::add(const char *key, const TJsonObject &value)
{
    return addRaw(key, value.text());
}

TJsonObject &TJsonObject::addNull(const char *key)
{
    return addRaw(key, QStringLiteral("null"));
}

QString JsonArray(const QList<TJsonObject> &items)
{
    QStringList parts;
    for (const TJsonObject &o : items)
        parts.append(o.text());
    return u'[' + parts.join(u',') + u']';
}
