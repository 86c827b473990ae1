/*
 * Creates the QApplication that widgets need, names it, and runs the tests.
 */
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velquor Inventario"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
