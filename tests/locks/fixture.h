#pragma once

// The main data module over a fresh copy of the demo company, with recording dialogs and a status
// line, and helpers to set configuration values the way an administrator would. The user is not an
// administrator, the clock runs until a test fixes the day, and the set-up statements of a case go
// through a connection of their own each (some create database objects).

#include "support/empresa.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

class LocksTest : public CompanyTest {
protected:
    LocksTest()
    {
        reloj = QDateTime();
        administrador = false;
        conexion_admin = false;
    }

    static void today(const QDate &d) { db::Clock::fix(QDateTime(d, QTime(10, 0))); }
};
