#pragma once

// Tfacercade: the about window. Shown borderless and on top as the splash screen while the program
// starts (it closes itself on its timer), and modally by "&Acerca de".

#include <QDialog>

class QTimer;

class Tfacercade : public QDialog {
    Q_OBJECT

public:
    // As a splash screen it closes and frees itself when its timer fires.
    Tfacercade(QWidget *parent, bool splash, int milisegundos = 2500);

    static constexpr int Ancho = 365;
    static constexpr int Alto = 202;
    QTimer *temporizador() const { return timer_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *timer_ = nullptr;
};
