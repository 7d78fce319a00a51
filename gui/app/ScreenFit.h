#pragma once

#include <QObject>

class QWidget;

// Keeps the program's dialogs whole on the screen: a dialog larger than the screen's free
// area (a large font, 175 % scaling, a small screen) is made smaller where its layout
// allows, and moved so that none of it lies off the screen. Installed on the application.
class TScreenFit : public QObject
{
    Q_OBJECT

public:
    explicit TScreenFit(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Makes window fit the free area of its screen, as far as its minimum size allows, and
// moves it inside that area.
void FitOnScreen(QWidget *window);
