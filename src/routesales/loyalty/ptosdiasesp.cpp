#include "routesales/loyalty/ptosdiasesp.h"

#include <QString>

using db::FieldType;

// The id is not required here: a new row goes without it and takes the database's.
const puntos::DefinicionRejilla Tfptosdiasesp::kDefinicion = {
    "Tfptosdiasesp", "Puntos días especiales", "CDiaspuntos", "PUNTOS_DIASESPECIAL", 490, 350,
    {{"PTDE_ID", "", FieldType::Integer},
     {"PTDE_FECINI", "Fecha inicial", FieldType::Date},
     {"PTDE_FECFIN", "Fecha final", FieldType::Date},
     {"PTDE_HORINI", "Hora inicial", FieldType::Time},
     {"PTDE_HORFIN", "Hora final", FieldType::Time},
     {"PTDE_FACTOR", "Factor", FieldType::Integer}},
    {QStringLiteral("PTDE_ID")}, "PTDE_FECINI", "PTDE_FECINI", "Puntos_Dias", nullptr};

Tfptosdiasesp::Tfptosdiasesp(QWidget *parent) : TRejillaPuntos(kDefinicion, parent)
{
    termine();
}

Tfptosdiasesp::~Tfptosdiasesp() = default;
