#include "platform/db/engine.h"

#include <gtest/gtest.h>
#include <QApplication>

// The model tests put the data set behind real views, so they need a widget application; the
// offscreen platform keeps them from needing a display.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    db::useEmbeddedEngine();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
