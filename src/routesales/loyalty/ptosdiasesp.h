#pragma once

// Tfptosdiasesp ("Puntos días especiales"): the days and hours whose sales earn points by a factor of
// their own (PUNTOS_DIASESPECIAL): first and last date, first and last hour (typed "90:00": "8:30"
// or "08:30") and the factor. A row is kept only with its first date.
//
// The ids are the database's: a new row is written without one and the table's trigger gives it the
// next value of its sequence (the row then shows the id stored), so two users adding days at the
// same time never take the same id, and nothing is read when the screen opens. The family's rules
// are in rejillapuntos.h.

#include "routesales/loyalty/rejillapuntos.h"

class Tfptosdiasesp : public TRejillaPuntos {
    Q_OBJECT

public:
    explicit Tfptosdiasesp(QWidget *parent = nullptr);
    ~Tfptosdiasesp() override;

    static const puntos::DefinicionRejilla kDefinicion;
};
