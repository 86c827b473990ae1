/*
 * Runs the linked Google Tests with a QApplication alive, which widgets need.
 */
#include "platform/db/engine.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    db::useEmbeddedEngine();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
