#pragma once

#include <QSpinBox>

// A spin box for whole numbers that takes any typed number and, once the number is
// confirmed (Enter or leaving the box), clamps it to the range without a message.
class TSpinEdit : public QSpinBox
{
    Q_OBJECT

public:
    explicit TSpinEdit(QWidget *parent = nullptr) : QSpinBox(parent)
    {
        setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        setKeyboardTracking(false);
    }

protected:
    QValidator::State validate(QString &input, int &pos) const override
    {
        bool ok = false;
        const int v = input.trimmed().toInt(&ok);
        if (ok && (v < minimum() || v > maximum()))
            return QValidator::Intermediate;
        return QSpinBox::validate(input, pos);
    }
    void fixup(QString &input) const override
    {
        bool ok = false;
        const int v = input.trimmed().toInt(&ok);
        input = QString::number(ok ? std::clamp(v, minimum(), maximum()) : value());
    }
};
