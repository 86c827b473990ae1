#pragma once

// What the tests of the sales invoice search stand on: the route sheets' fixture (the demo company, the
// billing screens, invoices and sheets made for a case), the search opened as its opener opens it, and
// the rows read back.

#include "ruteo/rutero_fixture.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/ordenrejilla.h"
#include "sales/buscfactura.h"
#include "shell/dm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>

namespace busq_fixture {

class BusqTest : public rutero_fixture::RuteroTest {
protected:
    void SetUp() override
    {
        RuteroTest::SetUp();
        if (HasFatalFailure())
            return;
        setConfigs({{"FACTURACION", "DOCUMENTOS", "NUMERO DE DIAS PARA BUSCAR DOCUMENTOS", "0"},
                    {"FACTURACION", "DOCUMENTOS", "AGRUPAR DOCUMENTOS DE VENTAS POR PROYECTO/NEGOCIO", "NO"},
                    {"FACTURACION", "FACTURAS", "BUSCAR FACTURAS POR DETALLE DEL CLIENTE EN LUGAR DE POR VENDEDOR", "NO"},
                    {"GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", "NO"}});
        dm.modo_consulta = false;
    }
    void TearDown() override
    {
        dm.usuario_administrador = true;
        dm.agencia_usuario = 0;
        RuteroTest::TearDown();
    }

    Tfbuscfactura *busqueda()
    {
        auto *w = abra_pantalla<Tfbuscfactura>();
        QApplication::processEvents();
        return w;
    }
    // The rows of the list in its order, as prefix + number.
    static QStringList lista(Tfbuscfactura *w)
    {
        QStringList t;
        const int pref = w->CBusccomp->columnOfField(QStringLiteral("PREF_PRE"));
        const int num = w->CBusccomp->columnOfField(QStringLiteral("FACT_NUMERO"));
        for (int r = 0; r < w->OrdenDocumentos->rowCount(); ++r)
            t << w->OrdenDocumentos->index(r, pref).data().toString().trimmed() + w->OrdenDocumentos->index(r, num).data().toString().trimmed();
        return t;
    }
    // The ids of the list in its order.
    static QList<qint64> ids(Tfbuscfactura *w)
    {
        QList<qint64> t;
        const int col = w->CBusccomp->fieldIndex(QStringLiteral("FACT_ID"));
        for (int r = 0; r < w->OrdenDocumentos->rowCount(); ++r) {
            const int fuente = w->OrdenDocumentos->mapToSource(w->OrdenDocumentos->index(r, 0)).row();
            t << w->CBusccomp->rowValues(fuente).value(col).toLongLong();
        }
        return t;
    }
    static void elija(Tfbuscfactura *w, qint64 id)
    {
        ASSERT_TRUE(w->ubique(id)) << id;
        w->GrDocumentos->setFocus();
    }
    // "Buscar por" choice `opcion`, the box "Buscar en cualquier posición", the text typed and Enter.
    static void busque(Tfbuscfactura *w, int opcion, const QString &texto, bool cualquiera = true)
    {
        w->RgBuscar->button(opcion)->setChecked(true);
        w->CbCualquierPosicion->setChecked(cualquiera);
        w->EdBuscar->setFocus();
        w->EdBuscar->selectAll();
        QTest::keyClick(w->EdBuscar, Qt::Key_Delete);
        digite(w->EdBuscar, texto);
    }
    // The motive at position `n` of the reason panel's list (0: "Debe seleccionar un motivo..."), chosen
    // with the keys, and the reason typed.
    static void razon_con_motivo(Tfbuscfactura *w, int n, const QString &texto)
    {
        w->CbMotivo->setFocus();
        for (int i = 0; i < n; ++i)
            QTest::keyClick(w->CbMotivo, Qt::Key_Down);
        w->EdRazon->setFocus();
        teclas(texto);
    }

    QString anulado(int id) { return value(QStringLiteral("select FACT_ANULADO from FACTURAS where FACT_ID = ?"), {id}).toString(); }
    int existe(int id) { return cuenta(QStringLiteral("select count(*) from FACTURAS where FACT_ID = ?"), {id}); }
    db::Row auditoria(int id, const char *oper)
    {
        return admin.selectOne(QStringLiteral("select AUDI_RAZON, AUDI_MOTIVO, AUDI_USUARIO from AUDITORIA where TIDO_COD = 31 and AUDI_IDDOC = ? "
                                              "and AUDI_OPER = ?"),
                               {id, QString::fromLatin1(oper)});
    }
    // A live sales return of invoice `factura`: its id.
    int devolucion(int factura, const QString &numero)
    {
        const int id = value(QStringLiteral("execute procedure CAMBIE_ID_DEVOLCLIE")).toInt();
        exec(QStringLiteral("insert into DEVOLUCIONES_VENTAS (DEVT_ID, PREF_PRE, DEVT_NUMERO, DEVT_FECHA, TERC_NIT, DEVT_NOMTERC, "
                            "DEVT_FACTID, BODE_COD, DEVT_USUARIO) select ?, 'DV', ?, FACT_FECHA, TERC_NIT, FACT_NOMCLIENTE, FACT_ID, '01', "
                            "'ADMIN' from FACTURAS where FACT_ID = ?"),
             {id, numero, factura});
        return id;
    }
    // A live cash receipt of prefix RC01 paying `monto` of invoice `factura`: its id.
    int recibo(int factura, const QString &numero, int monto = 100000)
    {
        const int id = value(QStringLiteral("execute procedure CAMBIE_ID_RECICAJA")).toInt();
        exec(QStringLiteral("insert into RECIBOS_CAJA (RECA_ID, PREF_PRE, RECA_NUMERO, RECA_FECHA, RECA_MONTO, TERC_NIT, RECA_NOMTERC, "
                            "RECA_USUARIO) select ?, 'RC01', ?, FACT_FECHA, ?, TERC_NIT, FACT_NOMCLIENTE, 'ADMIN' from FACTURAS "
                            "where FACT_ID = ?"),
             {id, numero, monto, factura});
        exec(QStringLiteral("insert into RECIBOS_CAJA_DETALLE (RECA_ID, RCDE_ITEM, RCDE_TIPODOC, RCDE_IDDOC, RCDE_PREFIJO, RCDE_NUMERO, "
                            "RCDE_ABONO) select ?, 1, 31, FACT_ID, PREF_PRE, FACT_NUMERO, ? from FACTURAS where FACT_ID = ?"),
             {id, monto, factura});
        return id;
    }
    QString recibo_anulado(int id)
    {
        return value(QStringLiteral("select RECA_ANULADO from RECIBOS_CAJA where RECA_ID = ?"), {id}).toString();
    }
    // The program's user holds these options of a module only.
    void derechos(const char *modulo, const QList<int> &opciones)
    {
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'ADMIN' and ACUS_MODULO = ?"), {QString::fromLatin1(modulo)});
        for (int o : opciones)
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('ADMIN', ?, ?, 'S')"),
                 {QString::fromLatin1(modulo), o});
    }

    const QDate hoy{2026, 12, 12};
};

}  // namespace busq_fixture
