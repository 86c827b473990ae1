#pragma once

// What the delivery list's tests stand on: the demo company, sales documents to deliver written as the
// billing module writes them (by the owner), deliverers and their assignments as the point of sale
// records them, the program's user (an administrator, or a user of a branch with the rights given,
// connected as that user so the database's rights apply), and the list's rows as the grid shows them.

#include "entradas/entrada_fixture.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/ordenrejilla.h"
#include "sales/entregadoc.h"
#include "sales/pantallas_ventas.h"
#include "support/pantalla_usuario.h"
#include "support/transaccion.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

namespace entregas_fixture {

class EntregasTest : public entrada_fixture::DocumentoTest {
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_ventas();
        // The cases write their own deliveries around the fixed clock (2026/12/12) and start from none:
        // the demo's orders to deliver are made no home delivery.
        exec(QStringLiteral("delete from ENTREGA_DOCUMENTOS"));
        exec(QStringLiteral("update PEDIDOS set PEDI_DESPACHO = null where PEDI_DESPACHO is not null"));
        exec(QStringLiteral("update or insert into ENTREGADORES (ENTG_ID, ENTG_NOMBRE, PTVT_ID, ENTG_ACTIVO) "
                            "values (91, 'ENTREGADOR DE PRUEBA', 0, 'S') matching (ENTG_ID)"));
    }

    static inline const QDate kHoy{2026, 12, 12};
    static inline const QDate kAyer{2026, 12, 11};

    // A live invoice of prefix FV dated `fecha` at point of sale `ptvt` (0: none), with one line, sent
    // to `despacho` (empty: not a home delivery): its id.
    int factura(const QString &numero, const QDate &fecha, int ptvt, const QString &despacho = QStringLiteral("Casa"),
                const QString &nit = QStringLiteral("901500100"))
    {
        const int id = value(QStringLiteral("execute procedure CAMBIE_ID_FACTURA")).toInt();
        db::Transaction tr(admin);
        ejecute(tr,
                QStringLiteral("insert into FACTURAS (FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA, FACT_VENCE, TERC_NIT, FACT_NOMCLIENTE, "
                               "FACT_SUCURSAL, VEND_COD, PTVT_ID, BODE_COD, LIPR_COD, FACT_DESPACHO, FACT_TOTAL, FACT_USUARIO) "
                               "select ?, 'FV', ?, ?, ?, TERC_NIT, TERC_NOM, '01', 1, ?, '01', 1, ?, 50000, 'ADMIN' "
                               "from TERCEROS where TERC_NIT = ?"),
                {id, numero, fecha, fecha.addDays(30), ptvt == 0 ? QVariant() : QVariant(ptvt), despacho, nit});
        ejecute(tr,
                QStringLiteral("insert into FACTURAS_DETALLE (FACT_ID, FADE_ITEM, ARTI_COD, BODE_COD, FADE_CANT, FADE_UNIDAD, FADE_FACTOR, "
                               "LIPR_COD, FADE_PRUNIT, FADE_TOTAL, FADE_DESC) "
                               "select ?, 1, ARTI_COD, '01', 1, ARTI_UNIDAD, 1, 1, 9800, 9800, ARTI_DES from ARTICULO where ARTI_COD = '600108'"),
                {id});
        tr.commit();
        return id;
    }
    // A live remission of prefix RM, as the invoice above.
    int remision(const QString &numero, const QDate &fecha, int ptvt, const QString &despacho = QStringLiteral("Bodega"))
    {
        const int id = value(QStringLiteral("execute procedure CAMBIE_ID_REMICLIE")).toInt();
        exec(QStringLiteral("insert into REMISIONES_VENTA (REVT_ID, PREF_PRE, REVT_NUMERO, REVT_FECHA, TERC_NIT, REVT_NOMTERC, "
                            "REVT_NOMCLI, REVT_SUCURSAL, VEND_COD, PTVT_ID, BODE_COD, REVT_DESPACHO, REVT_USUARIO, LIPR_COD) "
                            "select ?, 'RM', ?, ?, TERC_NIT, TERC_NOM, TERC_NOM, '01', 1, ?, '01', ?, 'ADMIN', 1 "
                            "from TERCEROS where TERC_NIT = '901500100'"),
             {id, numero, fecha, ptvt, despacho});
        return id;
    }
    // A live customer order of prefix PD, as the invoice above.
    int pedido(const QString &numero, const QDate &fecha, int ptvt, const QString &despacho = QStringLiteral("Oficina"))
    {
        const int id = value(QStringLiteral("execute procedure CAMBIE_ID_PEDIDO")).toInt();
        exec(QStringLiteral("insert into PEDIDOS (PEDI_ID, PREF_PRE, PEDI_NUMERO, PEDI_FECHA, TERC_NIT, PEDI_NOMCLI, PEDI_NOMTERC, "
                            "PEDI_SUCURSAL, VEND_COD, PTVT_ID, PEDI_DESPACHO, PEDI_APROBADO, PEDI_USUARIO) "
                            "select ?, 'PD', ?, ?, TERC_NIT, TERC_NOM, TERC_NOM, '01', 1, ?, ?, 'S', 'ADMIN' "
                            "from TERCEROS where TERC_NIT = '901500100'"),
             {id, numero, fecha, ptvt, despacho});
        return id;
    }
    // The point of sale records that deliverer 91 took document `id` of type `tipo`.
    void asigne(int tipo, int id, const QTime &hora = QTime(10, 15), const QDate &fecha = kHoy)
    {
        exec(QStringLiteral("insert into ENTREGA_DOCUMENTOS (TIDO_COD, ENDO_IDDOC, ENTG_ID, ENDO_FECHAA, ENDO_HORAA, ENDO_OBS, ENDO_USUARIO) "
                             "values (?, ?, 91, ?, ?, 'En camino', 'CAJERO')"),
             {tipo, id, fecha, hora});
    }
    bool asignado(int tipo, int id)
    {
        return cuenta(QStringLiteral("select count(*) from ENTREGA_DOCUMENTOS where TIDO_COD = ? and ENDO_IDDOC = ?"), {tipo, id}) == 1;
    }

    // The program's user: not an administrator, of branch `sucursal`, with the FACTURACION options
    // given, connected as that user.
    void usuario(int sucursal, const QList<int> &opciones)
    {
        const QString codigo = QStringLiteral("BODEGUERO");
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = ?"), {codigo});
        for (int o : opciones)
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values (?, 'FACTURACION', ?, 'S')"),
                 {codigo, o});
        dm.usuario_actual = codigo;
        dm.usuario_administrador = false;
        dm.agencia_usuario = sucursal;
        dm.Velquor.close();
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), codigo, QStringLiteral("x"));
        dm.Velquor.open();
    }

    // The screen as the invoice search's F6 opens it, shown as the active window.
    Tfentregadoc *abra() { return ::abra_pantalla<Tfentregadoc>(1200, 560); }

    // The value of `campo` of every row the grid shows, in its order.
    static QStringList columna(Tfentregadoc *w, const char *campo)
    {
        QStringList valores;
        const int c = w->QBuscentdoc->fieldIndex(QString::fromLatin1(campo));
        for (int r = 0; r < w->OrdenEntregas->rowCount(); ++r) {
            const int fuente = w->OrdenEntregas->mapToSource(w->OrdenEntregas->index(r, 0)).row();
            valores << w->QBuscentdoc->rowValues(fuente).value(c).toString().trimmed();
        }
        return valores;
    }
    // The documents listed, as prefix + number, in the grid's order.
    static QStringList documentos(Tfentregadoc *w)
    {
        const QStringList p = columna(w, "PREF"), n = columna(w, "NUMERO");
        QStringList d;
        for (int i = 0; i < p.size(); ++i)
            d << p[i] + n[i];
        return d;
    }
    // The grid's current row on the document `pref` + `numero`, as the user's arrow keys put it.
    static bool ubique(Tfentregadoc *w, const QString &documento)
    {
        const int r = int(documentos(w).indexOf(documento));
        if (r < 0)
            return false;
        w->GrEntregas->setFocus();
        w->GrEntregas->setCurrentIndex(w->OrdenEntregas->index(r, 0));
        return true;
    }
    // The entries of the point-of-sale box, as shown.
    static QStringList puntos(Tfentregadoc *w)
    {
        QStringList t;
        for (int i = 0; i < w->CbPuntoVenta->count(); ++i)
            t << w->CbPuntoVenta->itemText(i);
        return t;
    }
    // The grid's column titles, as shown.
    static QStringList titulos(Tfentregadoc *w)
    {
        QStringList t;
        for (int c = 0; c < w->GrEntregas->model()->columnCount(); ++c)
            t << w->GrEntregas->model()->headerData(c, Qt::Horizontal).toString();
        return t;
    }
};

}  // namespace entregas_fixture
