#pragma once

#include "lib/model/RadioDocument.h"

#include "lib/interchange/ImageDiff.h"

#include <QDialog>

#include <memory>

class TLinkPort;
namespace Ui {
class TfCompare;
}

// The differences between the current image and another one (a data file, or what a radio
// holds), field by field: one row per channel field or setting that differs, with this
// image's value and the other's as the grid and the setting windows show them.
class TfCompare : public QDialog
{
    Q_OBJECT

public:
    // otherIsRadio: the other image was read from a radio (Verify Radio); otherName names
    // the file or the port.
    TfCompare(const TImageBytes &current, const TImageBytes &other, const QString &thisName,
              const QString &otherName, bool otherIsRadio, QWidget *parent = nullptr);
    ~TfCompare() override;

    const QList<TImageDifference> &Differences() const { return m_differences; }
    QString Header() const;
    QString Result() const;

    // File > Compare with File: asks for a data file and shows how it differs. The image,
    // the model and the modified flag stay as they are; a file that cannot be read is
    // reported as Open reports it.
    static void CompareWithFile(QWidget *parent, const TRadioDocument &document);
    // Program > Verify Radio: reads the radio on the port into an image of its own and
    // shows how it differs; a read that fails is reported as any read's failure. The
    // current image and its modified flag never change. port: the real one unless given.
    static void VerifyRadio(QWidget *parent, const TRadioDocument &document,
                            std::unique_ptr<TLinkPort> port = {});

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Fill();

    std::unique_ptr<Ui::TfCompare> ui;
    QList<TImageDifference> m_differences;
    QString m_thisName;
    QString m_otherName;
    bool m_otherIsRadio;
    bool m_shown = false;
};
