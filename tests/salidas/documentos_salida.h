#pragma once

// What the tests of the exit search and the exit consultation stand on: the entry screens' fixture
// (the demo company, the data modules, the inventory screens registered, optionally company 002 that
// holds warehouse 01's stock), the demo's exits removed, and exits written straight into SALIDAS and
// SALIDAS_DETALLE as a saved exit leaves them (the database hands their lines to the stock ledger).

#include "entradas/documentos_entrada.h"

#include "accounting/contabilizacion.h"
#include "platform/db/database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace documentos_salida {

class SalidasPantallaTest : public documentos_entrada::EntradasPantallaTest {
protected:
    void SetUp() override
    {
        EntradasPantallaTest::SetUp();
        if (HasFatalFailure())
            return;
        // The demo's exits go (with what the database did for them): each test lists its own.
        exec(QStringLiteral("delete from SALIDAS"));
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = 12"));
        exec(QStringLiteral("delete from REPLICA_ARTICULO_ESTADO"));
        // The exit screen's settings, as an administrator leaves them.
        setConfigs({{"INVENTARIO", "SALIDAS", "REPLICAR COMO ENTRADA EN OTRA COMPAÑIA", "NO"},
                    {"INVENTARIO", "SALIDAS", "VERIFICAR CODIGOS DE LA RESERVA", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "SUGERIR EL LOTE MAS NUEVO O MAS VIEJO SIN IMPORTAR LA CANTIDAD A SALIR", "SI"},
                    {"FACTURACION", "DOCUMENTOS",
                     "FACTURAR ITEMS INDIVIDUALES DEL ENSAMBLE CON PRECIO COMO PORCENTAJE DEL PRECIO DEL ENSAMBLE", "SI"}});
    }

    // A registered exit of item 100101 from warehouse 01 as the save leaves it: 5 units at a cost of
    // 1,000 with 19 % VAT, and a second line of 2 units at 1,000 without.
    struct Salida {
        qint64 id;
        const char *prefijo = "0000";
        const char *numero = "000001";
        QDate fecha = QDate(2026, 12, 10);
        const char *concepto = "Consumo";
        const char *referencia = "";
        const char *tercero = "QUIMICOS DEL VALLE";
        int tiporef = 0;
    };
    qint64 salida(const Salida &s)
    {
        dm.Velquor.execute(QStringLiteral("insert into SALIDAS (SALI_ID, TIDO_COD, PREF_PRE, BODE_COD, SALI_NUMERO, SALI_FECHA, "
                                          "SALI_CONC, SALI_REFER, SALI_TIPOREF, SALI_IDREF, SALI_IMPTOS, SALI_NOMTERC, TERC_NIT, "
                                          "SALI_ANULADO, SALI_USUARIO, SALI_OBS) values (?, 12, ?, '01', ?, ?, ?, ?, ?, ?, 'N', ?, "
                                          "'890900123', 'N', ?, 'Salió completa')"),
                           {s.id, QString::fromUtf8(s.prefijo), QString::fromLatin1(s.numero), s.fecha, QString::fromUtf8(s.concepto),
                            QString::fromUtf8(s.referencia), s.tiporef, s.tiporef ? QVariant(s.id + 1000) : QVariant(),
                            QString::fromUtf8(s.tercero), dm.usuario_actual});
        linea_salida(s.id, 1, "5", "1000", "19", "950", "5950", "PRIMERA LINEA");
        linea_salida(s.id, 2, "2", "1000", "0", "0", "2000", "SEGUNDA LINEA");
        return s.id;
    }
    void linea_salida(qint64 id, int item, const char *cant, const char *costo, const char *ivaporc, const char *ivamonto,
               const char *total, const char *descripcion)
    {
        exec(QStringLiteral("insert into SALIDAS_DETALLE (SALI_ID, SADE_ITEM, SADE_CODBAR, ARTI_COD, BODE_COD, SADE_CANT, "
                                          "SADE_UNIDAD, SADE_FACTOR, SADE_COSTO, SADE_IVAPORC, SADE_IVAMONTO, SADE_TOTAL, SADE_DESC, "
                                          "SADE_ANULADO) values (?, ?, '100101', '100101', '01', ?, 'UND', 1, ?, ?, ?, ?, ?, 'N')"),
                           {id, item, d(cant), d(costo), d(ivaporc), d(ivamonto), d(total), QString::fromLatin1(descripcion)});
    }
    static QVariant d(const char *texto) { return QVariant::fromValue(dec(texto)); }

    // Posts an exit as the exit's save does: both books, then the voucher.
    int contabilice(qint64 id, const QDate &fecha = QDate(2026, 12, 10))
    {
        const int interfaz = inv.abre_interfaz(12, QStringLiteral("0000"), true);
        const int idc = inv.contabilice_salida(int(id), interfaz, fecha);
        complete_contabilizacion(12, int(id), idc);
        return idc;
    }
    // The vouchers of an exit in the books.
    int comprobantes(qint64 id)
    {
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 12 and ENCO_IDREF = ?"), {id});
    }
    QString anulada(qint64 id)
    {
        return value(QStringLiteral("select SALI_ANULADO from SALIDAS where SALI_ID = ?"), {id}).toString();
    }
    // The audit rows of an exit as "<operation>|<user>|<reason>".
    QStringList auditoria_salida(qint64 id)
    {
        return filas(QStringLiteral("select AUDI_OPER, AUDI_USUARIO, coalesce(AUDI_RAZON, '') from AUDITORIA where TIDO_COD = 12 "
                                    "and AUDI_IDDOC = ? order by AUDI_ID"),
                     {id});
    }
    // The ledger rows of an exit that count (not annulled).
    int movimientos(qint64 id)
    {
        return cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12 and MVAR_IDREF = ? "
                                     "and coalesce(MVAR_ANULADO, 'N') = 'N'"),
                      {id});
    }
    QStringList cola() { return filas(QStringLiteral("select RPAE_ID, ARTI_COD, RPAE_CIA, RPAE_TIPO, RPAE_SERVIDOR from REPLICA_ARTICULO_ESTADO order by RPAE_ID, RPAE_TIPO")); }
};

}  // namespace documentos_salida
