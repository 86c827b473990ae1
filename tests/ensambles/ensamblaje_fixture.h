#pragma once

// What the tests of the consultation and the search of assemblies and disassemblies stand on: the
// assembly and disassembly tests' company (items, bills, stock of components and products), the two kinds in one table (their
// tables, slots, rights and words), documents registered through each kind's own new-document screen
// (so they carry their ledger rows and vouchers), and helpers that read back what the database holds
// of a document: its stock rows, voucher, audit rows and the balances of the items it moved.

#include "ensambles/desensamble_fixture.h"
#include "ensambles/ensamble_fixture.h"

#include "accounting/contabilizacion.h"
#include "accounting/dmcnt.h"
#include "assembly/buscdesensamble.h"
#include "assembly/buscensamble.h"
#include "assembly/desensamble.h"
#include "assembly/edtdesensamble.h"
#include "assembly/edtensamble.h"
#include "documents/busquedadocumento.h"
#include "documents/definicion.h"
#include "documents/pantalladocumento.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"
#include "support/pantalla_usuario.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ensamblaje_fixture {

class EnsamblajeTest;

// One kind of the table: what its screens are called, where its documents live and what its screens
// say. The cases of the tests are the same for every kind.
struct TipoEnsamblaje {
    const char *nombre;                  // "ensamble", for the test's name
    int tipo;                            // 15
    const documentos::Definicion &(*definicion)();
    QString TfdmInv::*ranura;            // &TfdmInv::id_ensamble
    int consultar, anular;               // INVENTARIO 51 / 52
    const char *no_encontrado;           // the consultation of an id that is not there
    const char *titulo_consulta, *titulo_busqueda;
    const char *pregunta_anular, *pregunta_borrar;
    const char *exportacion_consulta, *exportacion_busqueda;
    // The list's column captions, in the grid's order.
    QStringList titulos_busqueda;
    // Registers one document through the kind's new-document screen (F2: stock, voucher, print) and
    // answers its id; the screen is closed again.
    qint64 (EnsamblajeTest::*registre)();
    // The kind's lines table and its key column.
    const char *tabla_detalle;
};

class EnsamblajeTest : public desensamble_fixture::DesensambleTest, public ::testing::WithParamInterface<const TipoEnsamblaje *> {
public:
    // The kinds of the table.
    static std::vector<const TipoEnsamblaje *> clases()
    {
        static const TipoEnsamblaje ensamble{
            "ensamble",
            15,
            &ensambles::definicion,
            &TfdmInv::id_ensamble,
            51,
            52,
            "No se encuentra el ensamble solicitado.",
            "Ensamble de productos",
            "Búsqueda de ensambles de productos",
            "Esta seguro de anular el ensamble ",
            "Esta seguro de eliminar completamente el ensamble ",
            "EnsamProduc",
            "BuscEnsamProd",
            {"Prefijo", "Número", "Fecha", "Producto", "Cant.", "Unidad", "Concepto", "Referencia", "Anulado"},
            &EnsamblajeTest::registre_ensamble,
            "ENSAMBLES_DETALLE",
        };
        static const TipoEnsamblaje desensamble{
            "desensamble",
            16,
            &desensambles::definicion,
            &TfdmInv::id_desensamble,
            61,
            62,
            "No se encuentra el desensamble solicitada",
            "Desensamble de productos",
            "Búsqueda de desensambles de productos",
            "Esta seguro de anular el desensamble ",
            "Esta seguro de eliminar completamente el desensamble ",
            "DesemProduc",
            "BuscDesemProduc",
            {"Prefijo", "Número", "Fecha", "Producto", "Cant.", "Unidad", "Concepto", "Referencia", "Anulado"},
            &EnsamblajeTest::registre_desensamble,
            "DESENSAMBLES_DETALLE",
        };
        return {&ensamble, &desensamble};
    }
    static std::string nombre(const ::testing::TestParamInfo<const TipoEnsamblaje *> &i) { return i.param->nombre; }

protected:
    // The typing helpers of both kinds' screens.
    using EnsambleTest::cantidad;
    using EnsambleTest::producto;
    using DesensambleTest::cantidad;
    using DesensambleTest::producto;

    void SetUp() override
    {
        DesensambleTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = ?"), {clase().tipo});
        // No reason asked for an annulment unless a test asks for it.
        setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "NO");
    }
    const TipoEnsamblaje &clase() const { return *GetParam(); }
    const documentos::Definicion &def() const { return clase().definicion(); }
    QString &ranura() { return inv.*(clase().ranura); }

    // The program's user: an administrator or not, with the rights listed (module INVENTARIO unless
    // given as CONTABILIDAD's, 1000 + the option), connected under its own name (the audit rows name it).
    void usuario(const QString &codigo, bool administrador, const QList<int> &opciones = {})
    {
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = ?"), {codigo});
        for (int o : opciones)
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values (?, ?, ?, 'S')"),
                 {codigo, o > 1000 ? QStringLiteral("CONTABILIDAD") : QStringLiteral("INVENTARIO"), o > 1000 ? o - 1000 : o});
        dm.usuario_actual = codigo;
        dm.usuario_administrador = administrador;
        dm.Velquor.close();
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), codigo, QStringLiteral("x"));
        dm.Velquor.open();
    }

    // --- the screens, opened by class name as the menu and the search open them -----------------
    TBusquedaDocumento *busqueda()
    {
        QPointer<QWidget> w = ::abra_pantalla(def().clase_busqueda);
        if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->resize(1100, 600);
            activate(w);
        }
        QApplication::processEvents();
        return qobject_cast<TBusquedaDocumento *>(w.data());
    }
    // The consultation of document `id`, its id left in the kind's slot as its openers leave it.
    TPantallaDocumento *consulte(qint64 id)
    {
        ranura() = id ? QString::number(id) : QString();
        QPointer<QWidget> w = ::abra_pantalla(def().clase_consulta);
        if (w && w->isVisible()) {
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->resize(1100, 640);
            activate(w);
        }
        QApplication::processEvents();
        return qobject_cast<TPantallaDocumento *>(w.data());
    }
    // Types a text key by key into a box, accents and all, as a user does.
    static void teclee(QWidget *caja, const QString &texto)
    {
        caja->setFocus();
        for (const QChar c : texto) {
            const int tecla = c.toUpper().unicode();
            QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
            QApplication::sendEvent(caja, &pulsada);
            QKeyEvent soltada(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
            QApplication::sendEvent(caja, &soltada);
        }
    }
    static QWidget *visible(const QString &clase) { return pantalla_visible(clase.toLatin1().constData()); }

    // The rows of the search list, in the grid's order, as prefix + number.
    QStringList lista(TBusquedaDocumento *w) const
    {
        QStringList t;
        const int pref = w->CBusccomp->columnOfField(def().cab.prefijo);
        const int num = w->CBusccomp->columnOfField(def().cab.numero);
        for (int r = 0; r < w->OrdenDocumentos->rowCount(); ++r)
            t << w->OrdenDocumentos->index(r, pref).data().toString().trimmed() + w->OrdenDocumentos->index(r, num).data().toString();
        return t;
    }
    static void elija(TBusquedaDocumento *w, qint64 id)
    {
        ASSERT_TRUE(w->ubique(id)) << id;
        w->GrDocumentos->setFocus();
    }

    // --- what the database holds of a document -------------------------------------------------
    QString prefijo_numero(qint64 id)
    {
        return value(QStringLiteral("select trim(%1) || %2 from %3 where %4 = ?")
                         .arg(def().cab.prefijo, def().cab.numero, def().tabla, def().cab.id),
                     {id})
            .toString();
    }
    QString anulado(qint64 id)
    {
        return value(QStringLiteral("select %1 from %2 where %3 = ?").arg(def().cab.anulado, def().tabla, def().cab.id), {id})
            .toString();
    }
    QString usuario_documento(qint64 id)
    {
        return value(QStringLiteral("select %1 from %2 where %3 = ?").arg(def().cab.usuario, def().tabla, def().cab.id), {id})
            .toString()
            .trimmed();
    }
    int documentos(qint64 id)
    {
        return cuenta(QStringLiteral("select count(*) from %1 where %2 = ?").arg(def().tabla, def().cab.id), {id});
    }
    int lineas(qint64 id)
    {
        return cuenta(QStringLiteral("select count(*) from %1 where %2 = ?").arg(QString::fromLatin1(clase().tabla_detalle), def().cab.id),
                      {id});
    }
    // Its rows of the ledger that are in effect.
    int movimientos_vivos(qint64 id)
    {
        return cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = ? and MVAR_IDREF = ? "
                                     "and MVAR_ANULADO = 'N'"),
                      {clase().tipo, id});
    }
    int movimientos(qint64 id)
    {
        return cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = ? and MVAR_IDREF = ?"),
                      {clase().tipo, id});
    }
    int comprobantes(qint64 id)
    {
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ? and ENCO_IDREF = ?"),
                      {clase().tipo, id});
    }
    QString comprobante(qint64 id)
    {
        return db::variantToText(value(
            QStringLiteral("select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ? and ENCO_IDREF = ?"),
            {clase().tipo, id}));
    }
    // The voucher taken away as if the document had never been posted (its pending mark too).
    void sin_comprobante(qint64 id)
    {
        exec(QStringLiteral("execute procedure ANULE_CONTABILIZACION(?, ?)"), {clase().tipo, id});
        ASSERT_EQ(comprobantes(id), 0);
    }
    // The stock of the test items in every warehouse, "item|warehouse|quantity".
    QStringList saldos()
    {
        QStringList t;
        for (const db::Row &r : admin.select(QStringLiteral("select ARTI_COD, BODE_COD, SABO_CANT from SALDOS_BODEGA "
                                                            "where ARTI_COD starting with 'Z' and SABO_CANT <> 0 order by 1, 2")))
            t << r.text(0).trimmed() + u'|' + r.text(1).trimmed() + u'|' + db::toDecimalOrZero(r.value(2)).toPlainString();
        return t;
    }
    // Its audit rows as "<operation>|<user>|<reason>".
    QStringList auditoria(qint64 id)
    {
        QStringList t;
        for (const db::Row &r : admin.select(QStringLiteral("select AUDI_OPER, AUDI_USUARIO, coalesce(AUDI_RAZON, '') from AUDITORIA "
                                                            "where TIDO_COD = ? and AUDI_IDDOC = ? order by AUDI_ID"),
                                             {clase().tipo, id}))
            t << r.text(0).trimmed() + u'|' + r.text(1).trimmed() + u'|' + r.text(2);
        return t;
    }

    // Both kinds' prints, closed as soon as they show.
    void detenga_impresiones()
    {
        cierre_impresion.detenga();
        cierre_impresion_desensamble.detenga();
    }

    // One document of the kind registered through its own screen; its id.
    qint64 registre() { return (this->*(clase().registre))(); }

    // The assembly of the table: 5 of product ZP1 (10 of component ZC1 leave warehouse 01, the
    // product enters it), saved and posted through Tfensambles, whose screen is closed again.
    qint64 registre_ensamble()
    {
        QPointer<Tfensambles> w = abra();
        producto(w, QStringLiteral("ZP1"));
        cantidad(w, QStringLiteral("5"));
        en_caja(w->EdConcepto, QStringLiteral("Armado de muebles"));
        EXPECT_TRUE(grabe(w)) << dialogs.texts().join(" | ").toStdString();
        const qint64 id = w->ultima_grabacion().id;
        if (w)
            w->close();
        QApplication::processEvents();
        dialogs.clear();
        return id;
    }

    // The disassembly of the table: 2 of product ZD1 (weight 50; its components ZC1 30 %, ZC2 70 %)
    // leave warehouse 01 and its components enter it, saved and posted through Tfdesensambles.
    qint64 registre_desensamble()
    {
        QPointer<Tfdesensambles> w = abra_desensamble();
        producto(w, QStringLiteral("ZD1"));
        cantidad(w, QStringLiteral("2"));
        en_caja(w->EdConcepto, QStringLiteral("Armado de muebles"));
        EXPECT_TRUE(grabe(w)) << dialogs.texts().join(" | ").toStdString();
        const qint64 id = w->ultima_grabacion().id;
        if (w)
            w->close();
        QApplication::processEvents();
        dialogs.clear();
        return id;
    }
};

}  // namespace ensamblaje_fixture
