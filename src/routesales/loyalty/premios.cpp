/*
 * Describes the prize table as data for the shared points grid, and adds only the check column and
 * the value a new row starts with.
 */
#include "routesales/loyalty/premios.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"

#include <QString>

using db::FieldType;

const puntos::DefinicionRejilla Tfpremios::kDefinicion = {
    "Tfpremios", "Plan de premios", "CPremios", "PUNTOS_PREMIOS", 360, 350,
    {{"PTPR_COD", "Cód", FieldType::Text, 15, true},
     {"PTPR_NOMBRE", "Nombre", FieldType::Text, 60},
     {"PTPR_PUNTOS", "Puntos", FieldType::Integer},
     {"PTPR_ACTIVO", "Activo", FieldType::Text, 1},
     {"PTPR_INVEN", "", FieldType::Text, 1}},
    {QStringLiteral("PTPR_COD")}, "PTPR_COD", "PTPR_COD", "Premios", "PTPR_NOMBRE"};

Tfpremios::Tfpremios(QWidget *parent) : TRejillaPuntos(kDefinicion, parent)
{
    DgDatos->setCheckColumn(QStringLiteral("PTPR_ACTIVO"));
    // The column is one character of text, so the starting value is the letter 'S' and not a
    // boolean.
    CDatos->onNewRecord = [](db::ClientDataSet &c) { c.setValue(QStringLiteral("PTPR_ACTIVO"), QStringLiteral("S")); };
    termine();
}

Tfpremios::~Tfpremios() = default;
