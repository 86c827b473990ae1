/*
 * Defines a points grid purely as data: the table, columns and key go in kDefinicion, and
 * TRejillaPuntos does the work.
 */
#include "routesales/loyalty/factorptosv.h"

#include <QString>

using db::FieldType;

const puntos::DefinicionRejilla Tffactorptosv::kDefinicion = {
    "Tffactorptosv", "Factores puntos vendedor", "CPtosvend", "COMISIONES_PUNTOS", 312, 265,
    {{"COPU_COD", "Cód", FieldType::Text, 2, true},
     {"COPU_FACTOR", "Factor Vnd", FieldType::Decimal, 4},
     {"COPU_FACTORCL", "Factor Cliente", FieldType::Decimal, 4}},
    {QStringLiteral("COPU_COD")}, "COPU_COD", "COPU_COD", "Factor puntos vend", nullptr};

Tffactorptosv::Tffactorptosv(QWidget *parent) : TRejillaPuntos(kDefinicion, parent)
{
    // Runs last, once the base has received kDefinicion.
    termine();
}

Tffactorptosv::~Tffactorptosv() = default;
