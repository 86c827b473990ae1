/*
 * Builds the starting state for each test in the database and opens the screens on it. SetUp
 * clears the production documents and standards, then writes fixed prefixes, machines and
 * profiles. A test next adds its own rows through the insert helpers, with an order before the
 * documents that name its id. Only then does it open a screen with busqueda() or cierre(), because
 * what the screen shows comes from those rows. The helpers share one item, articulo, so an order,
 * its product entries and its standards match without the test naming it.
 */
#pragma once

// What the tests of the production order search and closing stand on: the demo company with the item,
// inventory, accounting and third party data modules, the production screens registered, two machines
// and two labour profiles with a cost per minute, and helpers that write orders, their materials and the
// documents made on them as their saves leave them.

#include "accounting/dmcnt.h"
#include "items/dmart.h"
#include "parties/dmter.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/ordenrejilla.h"
#include "production/buscordenpro.h"
#include "production/pantallas_produccion.h"
#include "production/produccioncie.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"
#include "support/empresa.h"
#include "support/modal.h"
#include "support/pantalla_usuario.h"
#include "support/pantallas_abiertas.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>

namespace busc_fixture {

// A screen another area builds, stood in for while a test runs: a plain window that remembers what the
// search handed it when it was created.
class BuscSustituta {
public:
    // Keep the object in a named local for as long as the screen may be asked for: the destructor
    // takes the class out of the registry, so a temporary would unregister it at once.
    BuscSustituta(const QString &clase, std::function<void()> al_crear) : clase_(clase)
    {
        // The factory holds copies of the name and the callback, not a pointer to this object.
        // Whatever al_crear itself refers to must still live when the screen is created. The
        // requested parent is ignored, so the plain window has no parent to delete it.
        RegistroPantallas::instancia().registrar(clase, [clase, al_crear](QWidget *) -> QWidget * {
            al_crear();
            auto *w = new QWidget;
            w->setObjectName(clase);
            return w;
        });
    }
    // This removes the registration and does not put back one that stood under the same name
    // before.
    ~BuscSustituta() { RegistroPantallas::instancia().quitar(clase_); }

private:
    QString clase_;
};

class BuscProduccionTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // An ASSERT that fails in the base SetUp returns only from that function. Without this
        // check the inserts below would run on a company that was not set up.
        if (HasFatalFailure())
            return;
        registrar_pantallas_produccion();
        // Settings that bear on dates and annulments are fixed here, so results do not hang on
        // what the demo company has stored.
        setConfigs({{"GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "INHABILITAR FECHA EN DOCUMENTOS", "NO"},
                    {"CONTABILIDAD", "GENERAL", "FECHA DE BLOQUEO", ""},
                    {"GENERAL", "GENERAL", "MAXIMO NUMERO DE DIAS PARA DOCUMENTOS FUTUROS", "30"}});
        // The documents made on the demo's orders go first (they hold their orders).
        exec(QStringLiteral("delete from PRODUCCION_DEVOLUCION"));
        exec(QStringLiteral("delete from PRODUCCION_SALIDA_ENC"));
        exec(QStringLiteral("delete from PRODUCCION_ENTRADA_ENC"));
        // Tests write their orders under fixed ids such as 1 and 2, which must be free.
        exec(QStringLiteral("delete from PRODUCCION_ORDEN"));
        // The second letter of the prefix picks the branch: OP gets 0, OQ gets 1 and OR gets 2. A
        // further prefix would also fall to 2 unless the expression is extended.
        for (const char *pref : {"OP", "OQ", "OR"})
            exec(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, SUCU_ID) values (19, ?, '000001', ?) "
                                "matching (TIDO_COD, PREF_PRE)"),
                 {QString::fromLatin1(pref), pref[1] == 'P' ? 0 : pref[1] == 'Q' ? 1 : 2});
        // The three items are whatever the demo has first by code, so tests should use these
        // members and not literal codes.
        articulo = value(QStringLiteral("select first 1 ARTI_COD from ARTICULO order by ARTI_COD")).toString().trimmed();
        material_a = value(QStringLiteral("select first 1 skip 1 ARTI_COD from ARTICULO order by ARTI_COD")).toString().trimmed();
        material_b = value(QStringLiteral("select first 1 skip 2 ARTI_COD from ARTICULO order by ARTI_COD")).toString().trimmed();
        // If a third item exists, so do the first two, so this one check covers all three.
        ASSERT_FALSE(material_b.isEmpty());
        // Standards are cleared for all items, so a closing can only propose what the test itself
        // adds.
        exec(QStringLiteral("delete from ARTICULOS_ACTIVOFIJO_PROD"));
        exec(QStringLiteral("delete from ARTICULOS_PERFIL_PROD"));
        // Expected totals in the tests rest on these costs per minute: 1.5 minutes × 40 units = 60
        // minutes, and at 200 that gives 12000.
        exec(QStringLiteral("update or insert into MAQUINA_PRODUCCION (ACFJ_COD, PRMQ_DESCRIPCION, PRMQ_VRMINUTO) "
                            "values ('MQ-PRENSA', 'PRENSA HIDRAULICA', 200) matching (ACFJ_COD)"));
        exec(QStringLiteral("update or insert into MAQUINA_PRODUCCION (ACFJ_COD, PRMQ_DESCRIPCION, PRMQ_VRMINUTO) "
                            "values ('MQ-TORNO', 'TORNO', 80) matching (ACFJ_COD)"));
        exec(QStringLiteral("update or insert into PERFIL_PRODUCCION (PRRH_ID, PRRH_NOMBRE, PRRH_VRMINUTO) "
                            "values (901, 'OPERARIO DE PRENSA', 50) matching (PRRH_ID)"));
        exec(QStringLiteral("update or insert into PERFIL_PRODUCCION (PRRH_ID, PRRH_NOMBRE, PRRH_VRMINUTO) "
                            "values (902, 'AYUDANTE', 30) matching (PRRH_ID)"));
    }
    void TearDown() override
    {
        // The preview hook is static and would outlive the test, so it is reset before the next
        // one.
        Tfbuscordenpro::setVistaPrevia({});
        borre_pantallas_abiertas();
        CompanyTest::TearDown();
    }

    // An order as its save leaves it.
    struct Orden {
        // The id has no default and must be given. The text fields are borrowed pointers that need
        // to last only through the call to orden(), which copies them into strings.
        int id;
        const char *prefijo = "OP";
        const char *numero = "000001";
        QDate fecha = QDate(2026, 12, 10);
        const char *producto = "MESA DE COMEDOR";
        const char *cliente = "CLIENTE DE PRUEBA";
        const char *cantidad = "40";
        const char *factor = "1";
        const char *estado = "A";
        const char *anulado = "N";
        const char *descarga = "N";
    };
    void orden(const Orden &o)
    {
        // The item code fills both PROR_PRODUCTO and ARTI_COD, while o.producto is only the
        // description. The unit follows from the factor's exact text: "1" gives UND and anything
        // else DOC, so "12" and even "1.0" are stored as DOC. Customer and description are read as
        // UTF-8 and may carry accents; the other texts are Latin-1.
        exec(QStringLiteral("insert into PRODUCCION_ORDEN (PROR_ID, PREF_PRE, PROR_NUMERO, PROR_FECHA, PROR_NIT, PROR_NOMCLIENTE, "
                            "PROR_PRODUCTO, ARTI_COD, PROR_DESC, PROR_CANT, PROR_UNIDAD, PROR_FACTOR, PROR_BODEGA, PROR_ESTADO, "
                            "PROR_ANULADO, PROR_USUARIO, PROR_DESCARGA) values (?, ?, ?, ?, '800100200', ?, ?, ?, ?, ?, ?, ?, "
                            "'01', ?, ?, 'ADMIN', ?)"),
             {o.id, QString::fromLatin1(o.prefijo), QString::fromLatin1(o.numero), o.fecha, QString::fromUtf8(o.cliente), articulo,
              articulo, QString::fromUtf8(o.producto), QVariant::fromValue(dec(o.cantidad)),
              QString::fromLatin1(o.factor) == QLatin1String("1") ? QStringLiteral("UND") : QStringLiteral("DOC"),
              QVariant::fromValue(dec(o.factor)), QString::fromLatin1(o.estado), QString::fromLatin1(o.anulado),
              QString::fromLatin1(o.descarga)});
    }
    // A material line of an order: base quantity `cantidad` × `factor`, its total.
    void material(int orden, int item, const QString &arti, const char *cantidad, const char *factor = "1", const char *total = "0")
    {
        // The total is stored as given and not worked out from the quantity, so a test that checks
        // costs must pass it.
        exec(QStringLiteral("insert into PRODUCCION_ORDEN_DETALLE (PROR_ID, PODE_ITEM, PODE_CODBAR, ARTI_COD, PODE_DESC, PODE_CANT, "
                            "PODE_FACTOR, PODE_TOTAL) values (?, ?, ?, ?, 'MATERIAL', ?, ?, ?)"),
             {orden, item, arti, arti, QVariant::fromValue(dec(cantidad)), QVariant::fromValue(dec(factor)),
              QVariant::fromValue(dec(total))});
    }
    // A product entry on an order, one line of `cantidad` good units of factor `factor`.
    void entrada(int id, int orden, const char *cantidad, const char *factor = "1", const char *anulado = "N")
    {
        // The number is the id padded to six digits, so id 7 becomes 000007. The header goes in
        // before its line, which carries the same PRDE_ID.
        exec(QStringLiteral("insert into PRODUCCION_ENTRADA_ENC (PRDE_ID, PROR_ID, PRDE_PREF, PRDE_NUMERO, PRDE_FECHA, PRDE_ANULADO) "
                            "values (?, ?, 'EP', ?, '2026-12-11', ?)"),
             {id, orden, QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')), QString::fromLatin1(anulado)});
        exec(QStringLiteral("insert into PRODUCCION_ENTRADA_DET (PRDE_ID, PREN_ITEM, ARTI_COD, PREN_CANTOK, PREN_FACTOR) "
                            "values (?, 1, ?, ?, ?)"),
             {id, articulo, QVariant::fromValue(dec(cantidad)), QVariant::fromValue(dec(factor))});
    }
    // A material exit (or, with `devolucion`, a material return) on an order: one line.
    void movimiento(bool devolucion, int id, int orden, const QString &arti, const char *cantidad, const char *total,
                    const char *anulado = "N")
    {
        const QString n = QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0'));
        // Both branches write a header and then one line with factor 1, so cantidad is already in
        // base units. Exits and returns live in separate tables, so the same id may serve once in
        // each.
        if (!devolucion) {
            exec(QStringLiteral("insert into PRODUCCION_SALIDA_ENC (PRSA_ID, PROR_ID, PRSA_PREF, PRSA_NUMERO, PRSA_FECHA, PRSA_ANULADO) "
                                "values (?, ?, 'SM', ?, '2026-12-11', ?)"),
                 {id, orden, n, QString::fromLatin1(anulado)});
            exec(QStringLiteral("insert into PRODUCCION_SALIDA_DET (PRSA_ID, PRSA_ITEM, ARTI_COD, PRSA_DESC, PRSA_CANT, PRSA_FACTOR, "
                                "PRSA_TOTAL) values (?, 1, ?, 'MATERIAL', ?, 1, ?)"),
                 {id, arti, QVariant::fromValue(dec(cantidad)), QVariant::fromValue(dec(total))});
        } else {
            exec(QStringLiteral("insert into PRODUCCION_DEVOLUCION (PRDD_ID, PROR_ID, PRDD_PREF, PRDD_NUMERO, PRDD_FECHA, PRDD_ANULADO) "
                                "values (?, ?, 'DM', ?, '2026-12-11', ?)"),
                 {id, orden, n, QString::fromLatin1(anulado)});
            exec(QStringLiteral("insert into PRODUCCION_DEVOLUCION_DET (PRDD_ID, PRDD_ITEM, ARTI_COD, PRDD_DESC, PRDD_CANT, PRDD_FACTOR, "
                                "PRDD_TOTAL) values (?, 1, ?, 'MATERIAL', ?, 1, ?)"),
                 {id, arti, QVariant::fromValue(dec(cantidad)), QVariant::fromValue(dec(total))});
        }
    }
    // The product's standards: machine minutes per unit and labour minutes per unit.
    void estandar_maquina(const char *maquina, const char *minutos)
    {
        exec(QStringLiteral("insert into ARTICULOS_ACTIVOFIJO_PROD (ARTI_COD, ACFJ_COD, APAF_MINUTOS) values (?, ?, ?)"),
             {articulo, QString::fromLatin1(maquina), QVariant::fromValue(dec(minutos))});
    }
    // Minutes are for one unit of the product: 0.5 for profile 901 on an order of 40 gives 20
    // minutes, and at 50 a minute a total of 1000.
    void estandar_operario(int perfil, const char *minutos)
    {
        exec(QStringLiteral("insert into ARTICULOS_PERFIL_PROD (ARTI_COD, PRRH_ID, APRH_MINUTOS) values (?, ?, ?)"),
             {articulo, perfil, QVariant::fromValue(dec(minutos))});
    }

    // Reads the stored row and not the screen, so it shows whether a save reached the database.
    QString estado(int id) { return value(QStringLiteral("select PROR_ESTADO from PRODUCCION_ORDEN where PROR_ID = ?"), {id}).toString(); }
    QStringList preguntas() const { return dialogs.texts(ui::RecordingDialogs::Kind::Question); }

    // The search, opened as the order screen's F4 opens it.
    Tfbuscordenpro *busqueda()
    {
        Tfbuscordenpro *w = abra_pantalla<Tfbuscordenpro>(1200, 600);
        QApplication::processEvents();
        return w;
    }
    static void elija(Tfbuscordenpro *w, qint64 id)
    {
        // A failed ASSERT leaves only this helper, and the test goes on with whatever row was
        // current.
        ASSERT_TRUE(w->ubique(id)) << id;
        w->GrDocumentos->setFocus();
    }
    // The rows of the list, in the grid's order, as prefix + number.
    static QStringList lista(Tfbuscordenpro *w)
    {
        QStringList t;
        const int pref = w->CBusccomp->columnOfField(QStringLiteral("PREF_PRE"));
        const int num = w->CBusccomp->columnOfField(QStringLiteral("PROR_NUMERO"));
        // Rows are read through the ordering model, not the data set, so the result follows the
        // order on display. The column numbers come from the data set and are used on both.
        for (int r = 0; r < w->OrdenDocumentos->rowCount(); ++r)
            t << w->OrdenDocumentos->index(r, pref).data().toString().trimmed() + w->OrdenDocumentos->index(r, num).data().toString();
        return t;
    }
    // A column of the row of order `id` as the list holds it.
    static QVariant columna(Tfbuscordenpro *w, qint64 id, const char *campo)
    {
        // Finding the order also moves the list's current row. An order that is not listed gives
        // an invalid QVariant.
        if (!w->ubique(id))
            return {};
        return w->CBusccomp->rowValues(w->CBusccomp->currentRow()).value(w->CBusccomp->fieldIndex(QString::fromLatin1(campo)));
    }

    // A closing opened for order `id` as the search opens it (shown, not modal).
    Tfproduccioncie *cierre(qint64 id, Tfproduccioncie::Modo modo = Tfproduccioncie::Modo::Cierre)
    {
        // The order id travels through the inventory module, so it must be set before the screen
        // is created.
        inv.id_orden_produccion = QString::number(id);
        // The screen may close itself while it opens, as a consultation does for an order without
        // a closing, and is then deleted. The QPointer turns null in that case, and so can the
        // returned pointer.
        QPointer<Tfproduccioncie> w = ui::ScreenBase::create<Tfproduccioncie>(modo);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(800, 600);
        w->show();
        if (w)
            QApplication::setActiveWindow(w);
        (void)QTest::qWaitFor([&] { return !w || !w->isVisible() || w->isActiveWindow(); });
        QApplication::processEvents();
        return w.data();
    }
    static db::Decimal celda(db::ClientDataSet *d, int fila, const char *campo)
    {
        // The row is addressed by number from 0, and the value comes back as a decimal, so tests
        // compare amounts and not their text.
        return db::toDecimalOrZero(d->rowValues(fila).value(d->fieldIndex(QString::fromLatin1(campo))));
    }

    // Built with the fixture object, these modules exist before SetUp runs and are destroyed after
    // TearDown.
    TfdmArt art;
    TfdmInv inv;
    Tfdmcnt cnt;
    Tfdmter ter;
    QString articulo, material_a, material_b;
};

}  // namespace busc_fixture
