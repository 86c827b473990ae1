#pragma once

#include <QApplication>

// The application object: errors that escape an event handler end in the main data module's handler
// (Tfdm::ENoManejada) instead of ending the program.
class AplicacionVelquor : public QApplication {
public:
    AplicacionVelquor(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
