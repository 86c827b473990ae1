#pragma once

// Recording dialogs whose messages are real modal windows, as the program's message boxes are: each
// message (information, warning, error) is recorded, then a modal dialog with an "Aceptar" button
// opens over the active window, takes the activation and the focus, and is accepted as soon as it is
// active; then the window that was active before is activated again, as a window manager does when
// a box closes. What a screen does with its focus while a box is up and after it closes is then what
// a user would see.

#include "platform/ui/recordingdialogs.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace testsupport {

class ModalRecordingDialogs : public ui::RecordingDialogs {
public:
    void information(const QString &text, const QString &caption = {}) override
    {
        RecordingDialogs::information(text, caption);
        showBox(text);
    }
    void warning(const QString &text, const QString &caption = {}) override
    {
        RecordingDialogs::warning(text, caption);
        showBox(text);
    }
    void error(const QString &text, const QString &caption = {}) override
    {
        RecordingDialogs::error(text, caption);
        showBox(text);
    }

    // How many boxes were active before they were accepted (a box that never became active did not
    // take the focus from anything).
    int boxesActive() const { return active_; }

private:
    void showBox(const QString &text)
    {
        QPointer<QWidget> before = QApplication::activeWindow();
        QDialog box(before);
        box.setWindowTitle(text);
        auto *layout = new QVBoxLayout(&box);
        auto *ok = new QPushButton(QStringLiteral("Aceptar"), &box);
        ok->setDefault(true);
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
        QTimer::singleShot(0, &box, [this, &box] {
            if (QTest::qWaitForWindowActive(&box))
                ++active_;
            box.accept();
        });
        box.exec();
        if (before) {
            QApplication::setActiveWindow(before);
            QTest::qWaitForWindowActive(before);
        }
        QApplication::processEvents();
    }

    int active_ = 0;
};

}  // namespace testsupport
