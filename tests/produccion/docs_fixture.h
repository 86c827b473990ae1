#pragma once

// What the tests of an order's documents screen, the supervisors and the quality parameters stand on:
// the order search's company (orders, entries, exits and returns written as their saves leave them),
// the documents screen opened for an order as the order search opens it, and the rows it lists.

#include "produccion/busc_fixture.h"

#include "production/buscdocspro.h"
#include "shell/menuprincipal.h"

#include <QGroupBox>
#include <QPushButton>

namespace docs_fixture {

class DocsProduccionTest : public busc_fixture::BuscProduccionTest {
protected:
    // The documents screen of order `orden`, as "F5:Documentos" opens it.
    Tfbuscdocspro *documentos(qint64 orden)
    {
        inv.id_orden_produccion = QString::number(orden);
        Tfbuscdocspro *w = abra_pantalla<Tfbuscdocspro>(900, 500);
        QApplication::processEvents();
        return w;
    }
    // The rows as the grid shows them: type, prefix + number, annulled ("20 EP000001 N").
    static QStringList filas(Tfbuscdocspro *w)
    {
        QStringList t;
        for (int r = 0; r < w->OrdenDocumentos->rowCount(); ++r) {
            // The type travels hidden: the row's values, not the grid's cells.
            const QVariantList fila = w->CBusccomp->rowValues(w->OrdenDocumentos->mapToSource(w->OrdenDocumentos->index(r, 0)).row());
            const auto v = [&](const char *c) { return fila.value(w->CBusccomp->fieldIndex(QString::fromLatin1(c))).toString().trimmed(); };
            t << v("TIPO") + u' ' + v("PREFIJO") + v("NUMERO") + u' ' + v("ANULADO");
        }
        return t;
    }
    static void elija(Tfbuscdocspro *w, int tipo, qint64 id)
    {
        ASSERT_TRUE(w->ubique(tipo, id)) << tipo << " " << id;
        w->GrDocumentos->setFocus();
    }
    // "F3: Anular" is a button of the mouse only.
    static void anular(Tfbuscdocspro *w)
    {
        QTest::mouseClick(w->BtAnular, Qt::LeftButton);
        QApplication::processEvents();
    }
    static void continuar(Tfbuscdocspro *w)
    {
        QTest::mouseClick(w->BtContinuar, Qt::LeftButton);
        QApplication::processEvents();
    }
    void razones(bool si)
    {
        setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", si ? "SI" : "NO");
    }
    // A user of the program who is no administrator, with the annulment right or without it.
    void usuario_comun(bool derecho52)
    {
        dm.usuario_administrador = false;
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = ?"), {dm.usuario_actual});
        if (derecho52)
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values (?, 'INVENTARIO', 52, 'S')"),
                 {dm.usuario_actual});
    }

    // The header table, id and annulled columns of each kind.
    struct Clase {
        int tipo;
        const char *tabla, *id, *anulado, *usuario, *pantalla, *nombre, *prefijo;
    };
    static const Clase &clase(int tipo)
    {
        static const Clase clases[] = {
            {20, "PRODUCCION_ENTRADA_ENC", "PRDE_ID", "PRDE_ANULADO", "PRDE_USUARIO", "Tfproduccionent", "Entrada de produccion", "EP"},
            {28, "PRODUCCION_SALIDA_ENC", "PRSA_ID", "PRSA_ANULADO", "PRSA_USUARIO", "Tfproduccionsal", "Salida de materiales", "SM"},
            {29, "PRODUCCION_DEVOLUCION", "PRDD_ID", "PRDD_ANULADO", "PRDD_USUARIO", "Tfproducciondev", "Devolucion de materiales", "DM"},
        };
        for (const Clase &c : clases)
            if (c.tipo == tipo)
                return c;
        return clases[0];
    }
    // A document of kind `tipo` on `orden` as the kind's save leaves it.
    void documento(int tipo, int id, int orden, const char *anulado = "N")
    {
        if (tipo == 20)
            entrada(id, orden, "5", "1", anulado);
        else
            movimiento(tipo == 29, id, orden, material_a, "1", "10", anulado);
    }
    // What the header of document (`tipo`, `id`) holds: its annulled flag and user ("S ADMIN"), or
    // empty when it is gone.
    QString cabecera(int tipo, int id)
    {
        const Clase &c = clase(tipo);
        return value(QStringLiteral("select %1 || ' ' || coalesce(%2, '') from %3 where %4 = ?")
                         .arg(QLatin1String(c.anulado), QLatin1String(c.usuario), QLatin1String(c.tabla), QLatin1String(c.id)),
                     {id})
            .toString()
            .trimmed();
    }
    // Whether the kind's triggers audit its annulments and deletions: only then does a reason have an
    // audit row to go to (the tables carry one trigger of their own, refusing a document on an order
    // that is not active).
    bool audita(int tipo)
    {
        return cuenta(QStringLiteral("select count(*) from RDB$TRIGGERS where RDB$RELATION_NAME = ? and RDB$TRIGGER_NAME <> ? "
                                     "and coalesce(RDB$SYSTEM_FLAG, 0) = 0"),
                      {QString::fromLatin1(clase(tipo).tabla), QString::fromLatin1(clase(tipo).tabla) + QStringLiteral("_BIU")}) > 0;
    }
    QString razon(int tipo, int id, const char *oper)
    {
        return value(QStringLiteral("select first 1 AUDI_RAZON from AUDITORIA where TIDO_COD = ? and AUDI_IDDOC = ? and AUDI_OPER = ? "
                                    "order by AUDI_RAZON nulls last"),
                     {tipo, id, QString::fromLatin1(oper)})
            .toString();
    }
};

}  // namespace docs_fixture
