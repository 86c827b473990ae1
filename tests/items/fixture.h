#pragma once

// What the item tests stand on: a fresh copy of the demo company, the main data module connected to
// it with a status line, the item data module, the recording dialogs and a fixed clock; helpers that
// write configuration values, items, units, lots and stock (through the stock ledger) the way the
// program's own documents would leave them.

#include "items/dmart.h"
#include "items/pantallas_articulos.h"
#include "support/empresa.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

class ArticulosTest : public CompanyTest {
protected:
    ArticulosTest() { duracion_busquedas = 2000; }

    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        // The keys the item services read, as an administrator leaves them set.
        setConfigs({{"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ES INSUFICIENTE", "PROHIBIR"},
                    {"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ESTA RESERVADA", ""},
                    {"INVENTARIO", "EXISTENCIAS", "AVISAR SI EXISTENCIA BAJO MINIMO", "NO"},
                    {"FACTURACION", "ARTICULOS",
                     "MOSTRAR DESCRIPCION CORTA EN LUGAR DE CODIGO DE BARRAS EN BUSQUEDA DE ARTICULOS", "NO"},
                    {"FACTURACION", "DOCUMENTOS", "TRAER PRECIO MINIMO SEGUN CANTIDAD", "NO"},
                    {"FACTURACION", "DOCUMENTOS", "LISTA DE PRECIOS FIJOS SIN TENER EN CUENTA LA CANTIDAD", "0"},
                    {"FACTURACION", "ARTICULOS", "REDONDEO AL MULTIPLO DE DIEZ EN PRECIOS", "0"},
                    {"FACTURACION", "ARTICULOS", "IMPOCONSUMO INCLUIDO EN EL PRECIO BASE DE VENTA ANTES DE IVA", "NO"},
                    {"INVENTARIO", "ARTICULOS", "COLOR PARA ARTICULOS EN ESTADO DE NO VENDER", ""},
                    {"INVENTARIO", "ARTICULOS", "MOSTRAR CODIGO INVIMA EN CONSULTA DE ARTICULOS", "NO"},
                    {"FACTURACION", "ARTICULOS", "VER EXISTENCIA EN CONSULTA ARTICULOS", "SI"},
                    {"INVENTARIO", "ARTICULOS",
                     "UBICAR CURSOR INCIALMENTE EN LA CASILLA DE BUSQUEDA O EN LA GRILLA DE DATOS", "BUSQUEDA"},
                    {"INVENTARIO", "ARTICULOS", "REPLICAR CAMBIOS EN ARTICULOS", "NO"},
                    {"INVENTARIO", "ARTICULOS",
                     "REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA CIERTOS MINUTOS", ""}});
        registrar_pantallas_articulos();
        ASSERT_EQ(fdmArt, &art);
    }

    // An item of family 10 group 001 (detergents), stock kept by warehouse unless said.
    void articulo(const QString &codigo, const QString &descripcion, const QString &unidad = QStringLiteral("UND"),
                  const QString &existencia = QStringLiteral("B"), const QString &ensamble = QStringLiteral("N"),
                  const QString &estado = QStringLiteral("A"))
    {
        exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_DESVAR, ARTI_UNIDAD, FAIN_COD, "
                            "GRIN_COD, ESAR_COD, ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD) "
                            "values (?, ?, ?, 'S', ?, '10', '001', ?, ?, ?, 0)"),
             {codigo, descripcion, descripcion.left(30), unidad, estado, existencia, ensamble});
    }
    void unidad(const QString &codigo, const QString &unidad, const char *faccan, const char *facpre = "1")
    {
        exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) values (?, ?, ?, ?)"),
             {codigo, unidad, QVariant::fromValue(dec(faccan)), QVariant::fromValue(dec(facpre))});
    }
    void barras(const QString &codigo, const QString &barra)
    {
        exec(QStringLiteral("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD) values (?, ?)"), {codigo, barra});
    }
    // One stock effect through the ledger, as a document line leaves it (base units).
    void movimiento(const QString &codigo, const QString &bodega, const char *cantidad, const QString &lote = {},
                    const QDate &fecha = QDate(2026, 6, 1), const char *costo = "1000",
                    const QDate &vence = QDate())
    {
        ++documento_;
        exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO(14, ?, 1, ?, ?, ?, ?, null, ?, ?, ?, null, null)"),
             {documento_, codigo, bodega, lote.isEmpty() ? QVariant() : QVariant(lote),
              vence.isValid() ? QVariant(vence) : QVariant(), fecha, QVariant::fromValue(dec(cantidad)),
              QVariant::fromValue(dec(costo))});
    }

    TfdmArt art;
    int documento_ = 9000;
};
