/*
 * Runs the database tests, selecting the embedded engine before the application object exists.
 */
#include <gtest/gtest.h>
#include "platform/db/engine.h"

#include <QCoreApplication>
int main(int argc, char **argv)
{
    db::useEmbeddedEngine();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
