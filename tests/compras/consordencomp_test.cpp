// The purchase order consultation driven as the purchase chief drives it, over the demo's orders (OC000001
// approved, OC000002 small, OC000003 a cent below the maximum of 5,000,000.00, OC000004 exactly on it,
// OC000005 above it, OC000006 annulled), each user connected through the program's role so that the
// database's own rule is what approves: F4 by amount and user, the question answered No, orders never
// asked about, a user without option 63 sent away, a second approval, another user's approval and an
// annulment meanwhile; F2 only for what may be printed, also right after approving on the same screen;
// the order's boxes, columns, panel and export name; and the approval procedure as a user meets it in
// isql.

#include "compras/cons_fixture.h"

#include "platform/db/clock.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "purchasing/consordencomp.h"
#include "purchasing/pantallas_impresion_compras.h"
#include "stock/ordeninvart.h"
#include "support/pantalla_usuario.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <optional>

namespace compras_test {
namespace {

const QString kAcceso = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");

class ConsOrdenCompraTest : public ComprasTest {
protected:
    void SetUp() override
    {
        ComprasTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_impresiones_compras();
        setConfigs({{"COMPRAS", "ORDENES", "MONTO MAXIMO DE ORDEN DE COMPRA APROBADA POR JEFE DE COMPRAS", "5000000.00"},
                    {"COMPRAS", "ORDENES", "PERMITIR IMPRIMIR ORDENES DE COMPRA SIN CONFIRMAR", "NO"}});
    }

    int orden(const char *numero)
    {
        return value(QStringLiteral("select ORDC_ID from ORDENES_COMPRA where PREF_PRE = 'OC' and ORDC_NUMERO = ?"),
                     {QString::fromLatin1(numero)})
            .toInt();
    }
    // The order's approval mark and user as stored.
    QString estado(int id)
    {
        const db::Row r = admin.selectOne(QStringLiteral("select ORDC_APROBADO, ORDC_USUARIO from ORDENES_COMPRA where ORDC_ID = ?"), {id});
        return r.text(0).trimmed() + u'|' + r.text(1).trimmed();
    }

    // The program's user connected as the program connects them (through the role, its user in the
    // session): the purchase chief BODEGUERO with the given COMPRAS options, or the administrator ADMIN.
    void conecte(const char *usuario, const QList<int> &opciones = {})
    {
        const QString u = QString::fromLatin1(usuario);
        const bool administrador = u == QLatin1String("ADMIN");
        if (!administrador)
            usuario_compras(opciones);
        dm.usuario_actual = u;
        dm.usuario_administrador = administrador;
        dm.Velquor.close();
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), u, QStringLiteral("x"));
        dm.Velquor.open();
    }

    QPointer<Tfconsordencomp> abra(int id) { return consulte<Tfconsordencomp>("Tfconsordencomp", 23, id); }

    // F2 on the consultation: whether the order's print screen showed (closed again at once).
    bool imprime(Tfconsordencomp *w)
    {
        bool mostrada = false;
        QTimer reloj;
        QObject::connect(&reloj, &QTimer::timeout, [&] {
            for (QWidget *v : QApplication::topLevelWidgets())
                if (v->objectName() == QLatin1String("Tfimprorden") && v->isVisible()) {
                    mostrada = true;
                    v->close();
                }
        });
        reloj.start(20);
        tecla(w, Qt::Key_F2);
        reloj.stop();
        return mostrada;
    }
};

// With the maximum at 5,000,000.00: the chief approves a cent below it, only an administrator on it and
// above it; No writes nothing; an annulled or approved order is never asked about. The approver is the
// session's user.
TEST_F(ConsOrdenCompraTest, F4ApprovesByTheAmountAndTheUserAfterTheQuestion)
{
    const struct {
        const char *caso;
        const char *usuario;
        const char *numero;
        std::optional<ui::Answer> respuesta;   // none: nothing is asked
        const char *despues;                   // "ORDC_APROBADO|ORDC_USUARIO" afterwards
    } casos[] = {
        {"a cent below, answered No", "BODEGUERO", "000003", ui::Answer::No, "N|COMPRADOR"},
        {"a cent below, by the chief", "BODEGUERO", "000003", ui::Answer::Yes, "S|BODEGUERO"},
        {"on the maximum, by the chief", "BODEGUERO", "000004", std::nullopt, "N|COMPRADOR"},
        {"above it, by the chief", "BODEGUERO", "000005", std::nullopt, "N|COMPRADOR"},
        {"annulled, by the chief", "BODEGUERO", "000006", std::nullopt, "N|COMPRADOR"},
        {"already approved, by the chief", "BODEGUERO", "000001", std::nullopt, "S|COMPRADOR"},
        {"annulled, by the administrator", "ADMIN", "000006", std::nullopt, "N|COMPRADOR"},
        {"on the maximum, by the administrator", "ADMIN", "000004", ui::Answer::Yes, "S|ADMIN"},
        {"above it, by the administrator", "ADMIN", "000005", ui::Answer::Yes, "S|ADMIN"},
    };
    // Written by someone else than either approver, so that the approver shows.
    exec(QStringLiteral("update ORDENES_COMPRA set ORDC_USUARIO = 'COMPRADOR' where PREF_PRE = 'OC'"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        conecte(c.usuario, {61, 63});
        const int id = orden(c.numero);
        ASSERT_GT(id, 0);
        const QString esperado = QString::fromLatin1(c.despues);
        dialogs.clear();
        if (c.respuesta)
            dialogs.expectQuestion(*c.respuesta);
        QPointer<Tfconsordencomp> w = abra(id);
        ASSERT_TRUE(w && w->abierta());
        tecla(w.data(), Qt::Key_F4);
        EXPECT_EQ(preguntas(), c.respuesta ? QStringList{QStringLiteral("Esta seguro de aprobar la orden de compra OC%1?")
                                                             .arg(QString::fromLatin1(c.numero))}
                                           : QStringList{});
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(estado(id), esperado);
        EXPECT_TRUE(infos().isEmpty() && errors().isEmpty()) << dialogs.texts().join(" | ").toStdString();
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible()) << "the consultation stays";
        w->close();
        QApplication::processEvents();
    }
}

// A user who may consult orders but not approve them is told and the consultation closes; the order
// stays as it was.
TEST_F(ConsOrdenCompraTest, AUserWithoutTheApprovalRightIsToldAndTheScreenCloses)
{
    conecte("BODEGUERO", {61});
    const int id = orden("000003");
    QPointer<Tfconsordencomp> w = abra(id);
    ASSERT_TRUE(w && w->abierta());
    dialogs.clear();
    tecla(w.data(), Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_EQ(infos(), QStringList{kAcceso});
    EXPECT_TRUE(preguntas().isEmpty());
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(estado(id), QStringLiteral("N|ADMIN"));
}

// The screen keeps the order as it read it, so F4 asks again after an approval; the database approves
// nothing twice, nor what another user approved or annulled meanwhile, and the first approver stays.
TEST_F(ConsOrdenCompraTest, ASecondApprovalAnotherUsersAndAnAnnulmentMeanwhileApproveNothing)
{
    conecte("BODEGUERO", {61, 63});
    const int id = orden("000003");
    const int otra = orden("000002");
    QPointer<Tfconsordencomp> w = abra(id);
    QPointer<Tfconsordencomp> v = abra(otra);
    ASSERT_TRUE(w && w->abierta() && v && v->abierta());

    dialogs.expectQuestion(ui::Answer::Yes).expectQuestion(ui::Answer::Yes);
    EXPECT_TRUE(w->apruebe());
    EXPECT_EQ(estado(id), QStringLiteral("S|BODEGUERO"));
    // F4 again on the same screen: asked again, and nothing changes (not even the approver).
    exec(QStringLiteral("update ORDENES_COMPRA set ORDC_USUARIO = 'JEFE' where ORDC_ID = ?"), {id});
    EXPECT_FALSE(w->apruebe());
    EXPECT_EQ(preguntas().size(), 2) << "the screen's copy still says N";
    EXPECT_EQ(estado(id), QStringLiteral("S|JEFE"));

    // Another user approves the second order while this screen shows it, then it is annulled: F4 here
    // approves nothing.
    {
        db::Connection jefe(QStringLiteral("jefe"));
        dm.prepare_conexion(jefe, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
        jefe.open();
        db::Transaction tr(jefe);
        db::Statement s(tr, QStringLiteral("execute procedure APRUEBE_ORDEN_COMPRA ?"));
        s.bindAll({otra});
        s.execute();
        EXPECT_EQ(s.value(0).toInt(), 1);
        tr.commit();
    }
    dialogs.expectQuestion(ui::Answer::Yes);
    EXPECT_FALSE(v->apruebe());
    EXPECT_EQ(estado(otra), QStringLiteral("S|ADMIN"));
    v->close();

    const int tercera = orden("000004");
    exec(QStringLiteral("update ORDENES_COMPRA set ORDC_TOTAL = 100 where ORDC_ID = ?"), {tercera});
    QPointer<Tfconsordencomp> a = abra(tercera);
    ASSERT_TRUE(a && a->abierta());
    exec(QStringLiteral("update ORDENES_COMPRA set ORDC_ANULADO = 'S' where ORDC_ID = ?"), {tercera});
    dialogs.expectQuestion(ui::Answer::Yes);
    EXPECT_FALSE(a->apruebe());
    EXPECT_EQ(estado(tercera), QStringLiteral("N|ADMIN"));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// A maximum that is not a number stops the approval with the conversion error; nothing is asked or
// written. Group commas are read as such.
TEST_F(ConsOrdenCompraTest, AMaximumThatIsNoNumberStopsTheApproval)
{
    conecte("BODEGUERO", {61, 63});
    const int id = orden("000003");
    setConfig("COMPRAS", "ORDENES", "MONTO MAXIMO DE ORDEN DE COMPRA APROBADA POR JEFE DE COMPRAS", QStringLiteral("cinco millones"));
    QPointer<Tfconsordencomp> w = abra(id);
    ASSERT_TRUE(w && w->abierta());
    dialogs.clear();
    EXPECT_FALSE(w->apruebe());
    EXPECT_TRUE(preguntas().isEmpty());
    EXPECT_EQ(errors().size(), 1) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(estado(id), QStringLiteral("N|ADMIN"));
    w->close();

    setConfig("COMPRAS", "ORDENES", "MONTO MAXIMO DE ORDEN DE COMPRA APROBADA POR JEFE DE COMPRAS", QStringLiteral("5,000,000.00"));
    w = abra(id);
    ASSERT_TRUE(w && w->abierta());
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    EXPECT_TRUE(w->apruebe());
    EXPECT_EQ(estado(id), QStringLiteral("S|BODEGUERO"));
}

// With COMPRAS / ORDENES "PERMITIR IMPRIMIR ORDENES DE COMPRA SIN CONFIRMAR" other than "SI", F2 (and the
// button) on an unapproved order does nothing, also right after approving it here; an approved order,
// or any with the setting "SI", is handed to its print.
TEST_F(ConsOrdenCompraTest, F2PrintsOnlyWhatMayBePrinted)
{
    ASSERT_TRUE(RegistroPantallas::instancia().existe(QStringLiteral("Tfimprorden")));
    conecte("BODEGUERO", {61, 63});
    const int id = orden("000003");
    QPointer<Tfconsordencomp> w = abra(id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_FALSE(w->imprime_sin_aprobar());
    EXPECT_FALSE(imprime(w.data()));
    w->BtImprimir->click();
    EXPECT_TRUE(cmp.id_orden_compra_impresion.isEmpty());
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(w.data(), Qt::Key_F4);
    EXPECT_EQ(estado(id), QStringLiteral("S|BODEGUERO"));
    EXPECT_FALSE(imprime(w.data())) << "right after approving on the same screen";
    w->close();
    QApplication::processEvents();

    // Read anew, the approved order prints.
    w = abra(id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(imprime(w.data()));
    w->close();

    setConfig("COMPRAS", "ORDENES", "PERMITIR IMPRIMIR ORDENES DE COMPRA SIN CONFIRMAR", QStringLiteral("SI"));
    w = abra(orden("000004"));
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(w->imprime_sin_aprobar());
    EXPECT_TRUE(imprime(w.data()));
}

// The order's own boxes: supplier, quotation, terms, "Suma Mercancía:" as its lines' total less their VAT,
// the withholdings and an empty "Neto a pagar:"; "Bodega" and the short description by the settings; the
// panel toggled by F5 and left by "F5:Continuar"; the export's proposed name; Esc closes without a word.
TEST_F(ConsOrdenCompraTest, TheOrdersBoxesColumnsPanelAndExportName)
{
    setConfigs({{"COMPRAS", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM", "SI"},
                {"FACTURACION", "ARTICULOS", "USAR DESCRIPCION CORTA EN LUGAR DE LA ESTANDAR EN BUSQUEDA Y DOCUMENTOS DE VENTA", "SI"}});
    const int id = orden("000003");
    exec(QStringLiteral("update ORDENES_COMPRA set ORDC_RTFTEPORC = 2.5, ORDC_RTFTEMONTO = 62500.85 where ORDC_ID = ?"), {id});
    QPointer<Tfconsordencomp> w = abra(id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta órdenes de compra"));
    EXPECT_EQ(w->EdNit->text(), QStringLiteral("900234567"));
    EXPECT_EQ(w->EdProveedor->text(), QStringLiteral("ENVASES Y TAPAS DE SANTANDER S.A.S."));
    EXPECT_EQ(w->EdCotizacion->text(), QStringLiteral("ES-1187"));
    EXPECT_EQ(w->EdDiasPago->text(), QStringLiteral("30"));
    EXPECT_EQ(w->EdDiasLlega->text(), QStringLiteral("8"));
    EXPECT_EQ(w->EdValidez->text(), QStringLiteral("15"));
    EXPECT_TRUE(w->EdCondEntrega->text().startsWith(QStringLiteral("Entrega en cada bodega")));
    EXPECT_TRUE(w->EdTerminos->text().startsWith(QStringLiteral("Treinta dias")));
    EXPECT_EQ(w->LbTotal->text(), QStringLiteral("4,999,999.99"));
    // 2,500,034.00 of detergent before its VAT and 2,024,959.53 of beans without VAT.
    EXPECT_EQ(w->suma_mercancia(), dec("4524993.53"));
    EXPECT_EQ(w->LbSumaMercancia->text(), QStringLiteral("4,524,993.53"));
    EXPECT_EQ(w->LbRetFuente->text(), QStringLiteral("2.50%  62,500.85"));
    ASSERT_TRUE(w->LbNeto);
    EXPECT_TRUE(w->LbNeto->text().isEmpty());
    EXPECT_FALSE(w->BtContabilidad->isVisible());
    EXPECT_TRUE(w->BtReplicar->isHidden());
    EXPECT_EQ(w->BtAprobar->text(), QStringLiteral("F4:Aprobar"));
    EXPECT_EQ(w->BtImprimir->text(), QStringLiteral("F2:Imprimir"));
    EXPECT_EQ(w->DgDetalle->exportName(), QStringLiteral("ordcompraOC000003"));
    EXPECT_TRUE(w->DgDetalle->visibleColumns().contains(w->DgDetalle->columnOf(QStringLiteral("BODE_COD"))));
    EXPECT_EQ(w->LbPie->text().left(27), QStringLiteral("Items: 2   Cantidad: 853.00"));

    w->DgDetalle->setFocus();
    w->DgDetalle->setCurrentIndex(w->DgDetalle->model()->index(0, w->DgDetalle->columnOf(QStringLiteral("OCDE_CANT"))));
    EXPECT_FALSE(w->EdDescCorta->isHidden());
    EXPECT_EQ(w->EdDescCorta->text(), value(QStringLiteral("select ARTI_DESCORTA from ARTICULO where ARTI_COD = '100101'")).toString());
    tecla(w.data(), Qt::Key_F5);
    ASSERT_FALSE(w->PnDetalleLinea->isHidden());
    EXPECT_EQ(w->LbDetObs->text(), QStringLiteral("Observaciones: Empaque en pacas de 12 unidades"));
    EXPECT_EQ(w->LbDetBodega->text(), QStringLiteral("Bodega: ALMACEN PRINCIPAL"));
    EXPECT_EQ(w->LbDetCodProv->text(), QStringLiteral("Cod.Prov: P100101"));
    tecla(w.data(), Qt::Key_F5);
    EXPECT_TRUE(w->PnDetalleLinea->isHidden()) << "F5 again hides it";
    tecla(w.data(), Qt::Key_Down);
    tecla(w.data(), Qt::Key_F5);
    ASSERT_FALSE(w->PnDetalleLinea->isHidden());
    EXPECT_EQ(w->LbDetBodega->text(), QStringLiteral("Bodega: PRODUCTO EN PROCESO"));
    w->BtContinuar->click();
    EXPECT_TRUE(w->PnDetalleLinea->isHidden());
    EXPECT_TRUE(w->DgDetalle->hasFocus());
    tecla(w.data(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_TRUE(preguntas().isEmpty());

    // Without the settings: no warehouse column, the standard description.
    setConfigs({{"COMPRAS", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM", "NO"},
                {"FACTURACION", "ARTICULOS", "USAR DESCRIPCION CORTA EN LUGAR DE LA ESTANDAR EN BUSQUEDA Y DOCUMENTOS DE VENTA", "NO"}});
    QPointer<Tfconsordencomp> s = abra(id);
    ASSERT_TRUE(s && s->abierta());
    EXPECT_FALSE(s->DgDetalle->visibleColumns().contains(s->DgDetalle->columnOf(QStringLiteral("BODE_COD"))));
    EXPECT_TRUE(s->EdDescCorta->isHidden());
    EXPECT_FALSE(s->EdDescripcion->isHidden());

    // The annulled order shows its reason.
    QPointer<Tfconsordencomp> n = abra(orden("000006"));
    ASSERT_TRUE(n && n->abierta());
    EXPECT_FALSE(n->PnAnulado->isHidden());
    EXPECT_TRUE(n->LbAnulado->text().contains(QStringLiteral("Orden duplicada"))) << n->LbAnulado->text().toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// The orders of an item list the purchase orders' lines that still bring something (what invoices and
// remissions took up is left out; an annulled order is not there), and F4 there opens the order's
// consultation through the slot of type 23, for a user who may consult orders.
TEST_F(ConsOrdenCompraTest, TheItemsOrdersListThePurchaseOrdersAndOpenTheirConsultation)
{
    const int o3 = orden("000003");
    // Part of the beans of OC000004 came with an invoice and a remission.
    exec(QStringLiteral("update ORDENES_COMPRA_DETALLE set OCDE_FACTURADO = 400, OCDE_REMISIONADO = 150 where ORDC_ID = ? and OCDE_ITEM = 2"),
         {orden("000004")});
    // Everything of OC000005's beans came already.
    exec(QStringLiteral("update ORDENES_COMPRA_DETALLE set OCDE_FACTURADO = OCDE_CANT where ORDC_ID = ? and OCDE_ITEM = 2"), {orden("000005")});
    // Read as the program reads it, through the role.
    conecte("BODEGUERO", {61});
    dm.articulo_existencias = QStringLiteral("200104");
    dm.fecha_consulta = db::Clock::today().toString(QStringLiteral("yyyy/MM/dd"));
    std::unique_ptr<Tfordeninvart> lista(ui::ScreenBase::create<Tfordeninvart>());
    ASSERT_TRUE(activate(lista.get()));
    QStringList filas;
    int fila_o3 = -1;
    for (int r = 0; r < lista->DgOrdenes->model()->rowCount(); ++r) {
        lista->DgOrdenes->setCurrentIndex(lista->DgOrdenes->model()->index(r, 0));
        const QVariantList v = lista->QOrdenart->rowValues(lista->fila_actual());
        auto campo = [&](const char *c) { return v.value(lista->QOrdenart->fieldIndex(QString::fromLatin1(c))); };
        if (campo("TIPO").toInt() != 23)
            continue;
        filas << campo("NUMERO").toString() + u'|' + db::formatNumber(db::toDecimalOrZero(campo("CANTIDAD")), 2, db::displayStyle()) + u'|' +
                     campo("BODEGA").toString() + u'|' + campo("PROVEEDOR").toString().trimmed();
        if (campo("ID").toInt() == o3)
            fila_o3 = r;
    }
    filas.sort();
    EXPECT_EQ(filas, (QStringList{QStringLiteral("000002|40.00|01|IMPORTADORA ANDINA DE QUIMICOS S.A."),
                                  QStringLiteral("000003|653.00|03|ENVASES Y TAPAS DE SANTANDER S.A.S."),
                                  QStringLiteral("000004|50.00|03|IMPORTADORA ANDINA DE QUIMICOS S.A.")}));
    ASSERT_GE(fila_o3, 0);
    lista->DgOrdenes->setCurrentIndex(lista->DgOrdenes->model()->index(fila_o3, 0));
    lista->DgOrdenes->setFocus();
    tecla(Qt::Key_F4);
    QPointer<Tfconsordencomp> w = qobject_cast<Tfconsordencomp *>(pantalla_visible("Tfconsordencomp"));
    ASSERT_TRUE(w && w->abierta());
    EXPECT_EQ(w->id_documento(), o3);
    EXPECT_TRUE(dm.ranura(23)->isEmpty());
    w->close();
}

// The approval as a program user meets it in isql: without COMPRAS 63 refused whatever the order; with
// it, only the amount rule of the user (the chief below the maximum, the administrator any), once.
TEST_F(ConsOrdenCompraTest, TheApprovalProcedureKeepsTheRuleForAnyCaller)
{
    const struct {
        const char *caso;
        const char *usuario;
        QList<int> opciones;
        const char *numero;
        int hecho;   // -1: refused
    } casos[] = {
        {"consultation right only", "BODEGUERO", {61}, "000003", -1},
        {"the chief on the maximum", "BODEGUERO", {63}, "000004", 0},
        {"the chief above it", "BODEGUERO", {63}, "000005", 0},
        {"the chief on an annulled order", "BODEGUERO", {63}, "000006", 0},
        {"the chief on an order not there", "BODEGUERO", {63}, "999999", 0},
        {"the chief below it", "BODEGUERO", {63}, "000003", 1},
        {"the chief once more", "BODEGUERO", {63}, "000003", 0},
        {"the administrator on the maximum", "ADMIN", {}, "000004", 1},
        {"the administrator on an annulled order", "ADMIN", {}, "000006", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO'"));
        for (int o : c.opciones)
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', 'COMPRAS', ?, 'S')"),
                 {o});
        const int id = QString::fromLatin1(c.numero) == QLatin1String("999999") ? 999999 : orden(c.numero);
        const QString antes = id == 999999 ? QString() : estado(id);
        db::Connection u(QStringLiteral("usuario"));
        dm.prepare_conexion(u, loc.companyPath(), QString::fromLatin1(c.usuario), QStringLiteral("x"));
        u.open();
        std::optional<int> hecho;
        QString error;
        try {
            db::Transaction tr(u);
            db::Statement s(tr, QStringLiteral("execute procedure APRUEBE_ORDEN_COMPRA ?"));
            s.bindAll({id});
            s.execute();
            hecho = s.value(0).toInt();
            tr.commit();
        } catch (const db::DbError &e) {
            error = QString::fromUtf8(e.what());
        }
        if (c.hecho < 0) {
            EXPECT_FALSE(hecho.has_value());
            EXPECT_TRUE(error.contains(kAcceso)) << error.toStdString();
        } else {
            ASSERT_TRUE(hecho.has_value()) << error.toStdString();
            EXPECT_EQ(*hecho, c.hecho);
        }
        if (id != 999999) {
            EXPECT_EQ(estado(id), c.hecho == 1 ? QStringLiteral("S|") + QString::fromLatin1(c.usuario) : antes);
        }
        // The table itself stays out of reach.
        try {
            db::Transaction tr(u);
            db::Statement s(tr, QStringLiteral("update ORDENES_COMPRA set ORDC_APROBADO = 'S' where ORDC_ID = ?"));
            s.bindAll({orden("000005")});
            s.execute();
            ADD_FAILURE() << "the database let a direct approval through";
        } catch (const db::DbError &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("no permission"))) << e.what();
        }
    }
}

}  // namespace
}  // namespace compras_test
