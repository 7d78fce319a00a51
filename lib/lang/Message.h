#pragma once

#include "lib/base/MessageKey.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// One message as the core hands it up: which sentence, its arguments, and the operating
// system's own reason where there is one. The core builds messages and never shows them;
// the window and the command-line tool turn them into text in the user's language.
class TMessage
{
public:
    TMessage() = default;
    TMessage(const TMessageKey &key, QStringList args = {}, QString reason = {})
        : m_key(&key), m_args(std::move(args)), m_reason(std::move(reason))
    {
    }

    // The same message with a sentence of its own on the next line: a likely cause, a cure.
    TMessage WithLine(const TMessageKey &line) const
    {
        TMessage m = *this;
        m.m_line = &line;
        return m;
    }
    const TMessageKey *Line() const { return m_line; }

    bool IsEmpty() const { return m_key == nullptr; }
    const TMessageKey *Key() const { return m_key; }
    bool Is(const TMessageKey &key) const { return m_key == &key; }
    const QStringList &Args() const { return m_args; }
    const QString &Reason() const { return m_reason; }

    // The sentence in the current language, with its arguments in place and the system's
    // reason on a line of its own.
    QString Text() const;

private:
    const TMessageKey *m_key = nullptr;
    const TMessageKey *m_line = nullptr;
    QStringList m_args;
    QString m_reason;
};

// The text of a sentence in the current language, with args in place of %1, %2...
QString MessageText(const TMessageKey &key, const QStringList &args = {});

// What a core function that can fail returns: its value, or the message that says why it
// failed.
template <class T> class TResult
{
public:
    TResult(T value) : m_value(std::move(value)) {}
    TResult(TMessage error) : m_error(std::move(error)) {}

    explicit operator bool() const { return m_value.has_value(); }
    bool Ok() const { return m_value.has_value(); }

    T &Value() { return *m_value; }
    const T &Value() const { return *m_value; }
    T &operator*() { return *m_value; }
    const T &operator*() const { return *m_value; }
    T *operator->() { return &*m_value; }
    const T *operator->() const { return &*m_value; }

    const TMessage &Error() const { return m_error; }

private:
    std::optional<T> m_value;
    TMessage m_error;
};

// The result of a function that can fail and has no value to return: an empty message
// means it succeeded.
class TStatus
{
public:
    TStatus() = default;
    TStatus(TMessage error) : m_error(std::move(error)) {}

    explicit operator bool() const { return m_error.IsEmpty(); }
    bool Ok() const { return m_error.IsEmpty(); }
    const TMessage &Error() const { return m_error; }

private:
    TMessage m_error;
};
