// The consultations of the customer account documents driven as a collections clerk drives them: a debit
// note (41), a credit note (42), an application (43) and an advance (45) opened through their slots of
// the receivables data module by class name. Each note's header, amounts, "Total:" and "Neto:" (with the
// CREE withholding taken off the debit note only), the debit note's due date and discount, the credit
// note's "Aplicar a:", the customer's name (an inactive one only on the credit note), the exchange rate
// by its setting; a note that is not there and a user without its right, the slot cleared on every path;
// a note without its audit row; an annulled note with its reason, F11 inert and F2 still printing; F11
// posting once and then opening the voucher (or refusing it), and posting nothing when the choice among
// two interfaces is cancelled; Alt alone holding the keys back. The application's prefix check, its lines
// with their sums and export name, its annulment (never posted) and its posting; the advance's figures,
// right, prefix check, the collector and seller of the user's branch and the customer's branch; the
// customer's movements and the crossings opening them; and nothing written by any of it.

#include "accounting/dmcnt.h"
#include "accounting/preginterfaz.h"
#include "documents/definicion.h"
#include "parties/dmter.h"
#include "parties/movcliente.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/recordingdialogs.h"
#include "receivables/dmcar.h"
#include "receivables/dmcja.h"
#include "receivables/recibos/consanticipocar.h"
#include "receivables/recibos/consaplicacar.h"
#include "receivables/recibos/consnotacar.h"
#include "receivables/recibos/pantallas_recibos.h"
#include "shell/crucesdoc.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "support/sustitutas.h"
#include "ventas/caja_suite.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace cartera_cons {
namespace {

using caja_suite::Decimal;
using caja_suite::dec;
using caja_suite::kClinica;   // an active customer of the demo
using caja_suite::kQuimicos;  // a third party made inactive where a test needs one

const QString kSinAcceso = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");
const QString kSinPrefijo = QStringLiteral("Debe existir un prefijo para este tipo de documento");
const QString kNoAplicacion = QStringLiteral("No se encuentra la Aplicación solicitada ");

QString monto(const char *t) { return db::formatNumber(dec(t), 2, db::displayStyle()); }

// Closes the windows named `clase` as soon as they show (the screens the consultations open modally).
class CierreVentanas {
public:
    explicit CierreVentanas(const QString &clase)
    {
        QObject::connect(&reloj_, &QTimer::timeout, [clase] {
            for (QWidget *v : QApplication::topLevelWidgets())
                if (v->objectName() == clase && v->isVisible())
                    v->close();
        });
        reloj_.start(10);
    }

private:
    QTimer reloj_;
};

// Acts on the interface chooser whenever it shows while it lives, and counts its coming.
class VigiaInterfaz {
public:
    explicit VigiaInterfaz(std::function<void(Tfpreginterfaz *)> accion) : estado_(std::make_shared<Estado>(Estado{std::move(accion)}))
    {
        mire(estado_);
    }
    ~VigiaInterfaz() { estado_->activo = false; }
    int veces() const { return estado_->veces; }

private:
    struct Estado {
        std::function<void(Tfpreginterfaz *)> accion;
        bool activo = true;
        int veces = 0;
    };
    static void mire(std::shared_ptr<Estado> e)
    {
        QTimer::singleShot(5, [e] {
            if (!e->activo)
                return;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<Tfpreginterfaz *>(w); d && d->isVisible() && !d->property("visto").toBool()) {
                    d->setProperty("visto", true);
                    ++e->veces;
                    e->accion(d);
                    break;
                }
            mire(e);
        });
    }
    std::shared_ptr<Estado> estado_;
};

// The kinds by their type: table, prefix of columns, id procedure, class, slot.
struct Clase {
    int tipo;
    const char *tabla, *col, *cambie_id, *clase;
    QString Tfdmcar::*ranura;
};
const Clase kClases[] = {
    {41, "NOTAS_DEBITO_CLIENTES", "NDCL", "CAMBIE_ID_NOTADBCLIE", "Tfconsnotadebicar", &Tfdmcar::id_nota_debito_cliente},
    {42, "NOTAS_CREDITO_CLIENTES", "NCCL", "CAMBIE_ID_NOTACRCLIE", "Tfconsnotacredcar", &Tfdmcar::id_nota_credito_cliente},
    {43, "APLICACION_CLIENTE", "APCL", "CAMBIE_ID_APLICLIE", "TfconsaplicaCar", &Tfdmcar::id_aplicacion_cliente},
    {45, "ANTICIPOS_CLIENTE", "ANCL", "CAMBIE_ID_ANTICLIE", "Tfconsanticipocar", &Tfdmcar::id_anticipo_cliente},
};
const Clase &clase(int tipo)
{
    for (const Clase &c : kClases)
        if (c.tipo == tipo)
            return c;
    return kClases[0];
}

class CarteraConsTest : public caja_suite::CajaSuite {
protected:
    void SetUp() override
    {
        CajaSuite::SetUp();
        if (HasFatalFailure())
            return;
        dm.agencia_usuario = 0;
        dm.modulo_actual = QStringLiteral("CARTERA");
        dm.duracion_busquedas = 2000;
        configure("GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA", "SI");
        registrar_pantallas_recibos();
        ASSERT_EQ(fdmcar, &car);
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        QApplication::processEvents();
        CajaSuite::TearDown();
    }

    void configure(const char *modulo, const char *categoria, const char *propiedad, const char *valor)
    {
        exec(QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) values "
                            "(?, ?, ?, ?) matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"),
             {QString::fromUtf8(modulo), QString::fromUtf8(categoria), QString::fromUtf8(propiedad), QString::fromUtf8(valor)});
        dm.cargue_configuracion();
    }

    // The first prefix of a type, as the demo defines it.
    QString prefijo(int tipo)
    {
        return value(QStringLiteral("select first 1 PREF_PRE from PREFIJOS where TIDO_COD = ? order by PREF_PRE"), {tipo}).toString().trimmed();
    }
    int nuevo_id(int tipo) { return cuenta(QStringLiteral("execute procedure %1").arg(QLatin1String(clase(tipo).cambie_id))); }
    static QString numero(int id) { return QStringLiteral("8%1").arg(id % 100000, 5, 10, QLatin1Char('0')); }

    // A note of type 41 or 42 as the receivables module registers it, of customer `nit`: amount 1,000,000,
    // VAT 190,000, withholdings 25,000, 15,000 and 4,140, CREE 4,000; collector 1, seller 2; the credit
    // note applied to a document of type `tipoapl`. Its id.
    int nota(int tipo, const QString &nit = kClinica, int tipoapl = 31)
    {
        const Clase &c = clase(tipo);
        const int id = nuevo_id(tipo);
        const QString col = QLatin1String(c.col);
        QString columnas = QStringLiteral("%1_ID, PREF_PRE, %1_NUMERO, %1_FECHA, TERC_NIT, %1_CONC, %1_MONTO, %1_IVAPORC, %1_IVAMONTO, "
                                          "%1_RTFTEPORC, %1_RTFTEMONTO, %1_RTIVAPORC, %1_RTIVAMONTO, %1_RTICAPORC, %1_RTICAMONTO, "
                                          "%1_RTCREE, %1_RTCREEM, COBR_COD, VEND_COD, %1_TRM, %1_USUARIO")
                               .arg(col);
        QVariantList valores = {id,          prefijo(tipo),     numero(id),        QDate(2026, 12, 1), nit,
                                QStringLiteral("Nota de prueba"), caja_suite::qd("1000000"), caja_suite::qd("19"),
                                caja_suite::qd("190000"), caja_suite::qd("2.5"), caja_suite::qd("25000"), caja_suite::qd("1.5"),
                                caja_suite::qd("15000"),  caja_suite::qd("0.414"), caja_suite::qd("4140"), caja_suite::qd("0.4"),
                                caja_suite::qd("4000"),   1,                 2,                 caja_suite::qd("3950.25"),
                                QStringLiteral("ADMIN")};
        if (tipo == 41) {
            columnas += QStringLiteral(", NDCL_VENCE, NDCL_FECHADTO, NDCL_DTOFPORC, NDCL_DTOFMONTO");
            valores << QDate(2026, 12, 31) << QDate(2026, 12, 15) << caja_suite::qd("2") << caja_suite::qd("20000");
        } else {
            columnas += QStringLiteral(", NCCL_TIPODOCAPL, NCCL_NUMDOCAPL");
            valores << tipoapl << QStringLiteral("FV000001");
        }
        QStringList marcas;
        for (int i = 0; i < valores.size(); ++i)
            marcas << QStringLiteral("?");
        exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(QLatin1String(c.tabla), columnas, marcas.join(u',')), valores);
        return id;
    }

    // An application of the demo customer with `lineas` lines (type, id, applied, withholdings, CREE). Its id.
    struct Linea {
        int tipo;
        int id;
        const char *aplicado, *rtfte, *rtiva, *rtica, *rcree;
    };
    int aplicacion(const QList<Linea> &lineas)
    {
        const int id = nuevo_id(43);
        exec(QStringLiteral("insert into APLICACION_CLIENTE (APCL_ID, PREF_PRE, APCL_NUMERO, APCL_FECHA, TERC_NIT, APCL_CONCEPTO, COBR_COD, "
                            "APCL_USUARIO) values (?, ?, ?, ?, ?, 'Aplicacion de prueba', 1, 'ADMIN')"),
             {id, prefijo(43), numero(id), QDate(2026, 12, 5), kClinica});
        int item = 0;
        for (const Linea &l : lineas)
            exec(QStringLiteral("insert into APLICACION_CLIENTE_DETALLE (APCL_ID, ACDE_ITEM, ACDE_TIPODOC, ACDE_IDDOC, ACDE_PREFIJO, "
                                "ACDE_NUMERO, ACDE_APLICADO, ACDE_RTFTE, ACDE_RTIVA, ACDE_RTICA, ACDE_RCREE) values "
                                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {id, ++item, l.tipo, l.id, QString::number(l.tipo == 31 ? 0 : l.tipo), QStringLiteral("%1").arg(l.id), caja_suite::qd(l.aplicado),
                  caja_suite::qd(l.rtfte), caja_suite::qd(l.rtiva), caja_suite::qd(l.rtica), caja_suite::qd(l.rcree)});
        return id;
    }

    // An advance of the demo customer registered on its own: base 1,000,000, VAT 190,000, withholdings
    // 25,000, 15,000 and 4,140, collector `cobrador`, seller `vendedor`, branch "01". Its id.
    int anticipo(int cobrador = 1, int vendedor = 1)
    {
        const int id = nuevo_id(45);
        exec(QStringLiteral("insert into ANTICIPOS_CLIENTE (ANCL_ID, PREF_PRE, ANCL_NUMERO, ANCL_FECHA, TERC_NIT, ANCL_CONC, ANCL_BASE, "
                            "ANCL_IVAPORC, ANCL_IVAMONTO, ANCL_RTFTEPORC, ANCL_RTFTEMONTO, ANCL_RTIVAPORC, ANCL_RTIVAMONTO, ANCL_RTICAPORC, "
                            "ANCL_RTICAMONTO, COBR_COD, VEND_COD, ANCL_SUCURSAL, RECA_ID, ANCL_USUARIO) values "
                            "(?, ?, ?, ?, ?, 'Anticipo de prueba', ?, 19, ?, 2.5, ?, 1.5, ?, 0.414, ?, ?, ?, ?, 0, 'ADMIN')"),
             {id, prefijo(45), numero(id), QDate(2026, 12, 3), kClinica, caja_suite::qd("1000000"), caja_suite::qd("190000"),
              caja_suite::qd("25000"), caja_suite::qd("15000"), caja_suite::qd("4140"), cobrador, vendedor, sucursal_cliente()});
        return id;
    }
    // The demo customer's first branch.
    QString sucursal_cliente()
    {
        return value(QStringLiteral("select first 1 CLCU_COD from CLIENTE_SUCURSALES where TERC_NIT = ? order by CLCU_COD"), {kClinica})
            .toString()
            .trimmed();
    }

    void anule(int tipo, int id)
    {
        const Clase &c = clase(tipo);
        exec(QStringLiteral("update %1 set %2_ANULADO = 'S' where %2_ID = ?").arg(QLatin1String(c.tabla), QLatin1String(c.col)), {id});
    }
    QList<QVariantList> filas(int tipo, int id)
    {
        const Clase &c = clase(tipo);
        QList<QVariantList> out;
        for (const db::Row &r : admin.select(QStringLiteral("select * from %1 where %2_ID = ?").arg(QLatin1String(c.tabla), QLatin1String(c.col)), {id}))
            out << r.values();
        return out;
    }

    // The consultation of type `tipo` on document `id` (as text: the slot's value), opened as the
    // customer's movements open it.
    template <typename T>
    QPointer<T> consulte(int tipo, const QString &id)
    {
        const Clase &c = clase(tipo);
        car.*c.ranura = id;
        QPointer<T> w = qobject_cast<T *>(RegistroPantallas::instancia().crear(QString::fromLatin1(c.clase), nullptr));
        if (!w)
            return w;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        if (w)
            QApplication::setActiveWindow(w);
        (void)QTest::qWaitFor([&] { return !w || !w->isVisible() || w->isActiveWindow(); });
        QApplication::processEvents();
        return w;
    }
    template <typename T>
    QPointer<T> consulte(int tipo, int id)
    {
        return consulte<T>(tipo, QString::number(id));
    }
    static void tecla(QWidget *w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco && w->isAncestorOf(foco) ? foco : w, k, mods);
        QApplication::processEvents();
    }
    // The program's user BODEGUERO, no administrator, with the given rights.
    void usuario(const QList<std::pair<const char *, int>> &derechos)
    {
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO'"));
        for (const auto &[modulo, opcion] : derechos)
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', ?, ?, 'S')"),
                 {QString::fromLatin1(modulo), opcion});
        dm.usuario_actual = QStringLiteral("BODEGUERO");
        dm.usuario_administrador = false;
    }
    void administrador()
    {
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.usuario_administrador = true;
    }
    int pendientes(int tipo, int id)
    {
        return cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = ? and COPE_IDDOC = ?"), {tipo, id});
    }
    // The captions of a grid's columns in the order shown.
    static QStringList titulos(ui::DataGrid *g)
    {
        QStringList t;
        QHeaderView *h = g->horizontalHeader();
        for (int v = 0; v < h->count(); ++v) {
            const int col = h->logicalIndex(v);
            if (!g->isColumnHidden(col))
                t << g->model()->headerData(col, Qt::Horizontal).toString();
        }
        return t;
    }

    Tfdmter ter;
    Tfdmcar car;
};

// --- the notes as they stand ---------------------------------------------------------------------------

TEST_F(CarteraConsTest, EachNoteShowsItsHeaderItsOwnBoxesAndItsNet)
{
    const struct {
        int tipo;
        const char *titulo, *neto;
    } casos[] = {
        // The debit note takes the CREE withholding off; the credit note shows it only.
        {41, "Consulta Nota Debito", "1141860"},
        {42, "Consulta Nota Credito ", "1145860"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        const int id = nota(c.tipo);
        const auto antes = filas(c.tipo, id);
        QPointer<TConsultaNotaCliente> w = consulte<TConsultaNotaCliente>(c.tipo, id);
        ASSERT_TRUE(w && w->abierta());
        EXPECT_TRUE((car.*clase(c.tipo).ranura).isEmpty()) << "the slot serves once";
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(w->CbPrefijo->currentText(), prefijo(c.tipo));
        EXPECT_EQ(w->EdNumero->text(), numero(id));
        EXPECT_EQ(w->EdNit->text(), kClinica);
        EXPECT_FALSE(w->EdProveedor->text().isEmpty());
        EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("Nota de prueba"));
        EXPECT_EQ(w->EdCobrador->text(), QStringLiteral("CARLOS ALBERTO MEJIA"));
        EXPECT_EQ(w->EdVendedor->text(), QStringLiteral("MARIA FERNANDA GIRALDO"));
        EXPECT_EQ(w->LbMonto->text(), monto("1000000"));
        EXPECT_EQ(w->LbTotal->text(), monto("1190000"));
        EXPECT_EQ(w->total(), dec("1190000"));
        EXPECT_EQ(w->LbNeto->text(), monto(c.neto));
        EXPECT_EQ(w->neto(), dec(c.neto));
        ASSERT_TRUE(w->LbRetCree);
        EXPECT_TRUE(w->LbRetCree->text().endsWith(monto("4000")));
        EXPECT_TRUE(w->EdTrm->isVisible());
        EXPECT_EQ(w->EdTrm->text(), monto("3950.25"));
        EXPECT_TRUE(w->LbAuditoria->text().startsWith(QStringLiteral("Registro: ")));
        EXPECT_FALSE(w->PnAnulado->isVisible());
        EXPECT_TRUE(w->BtContabilidad->isEnabled());
        if (c.tipo == 41) {
            EXPECT_EQ(w->EdVence->text(), QStringLiteral("2026/12/31"));
            ASSERT_TRUE(w->GbDescuentoNota);
            EXPECT_EQ(w->EdFechaDto->text(), QStringLiteral("2026/12/15"));
            EXPECT_EQ(w->EdPorcDto->text(), monto("2"));
            EXPECT_EQ(w->EdMontoDto->text(), monto("20000"));
            EXPECT_FALSE(w->CbAplicar);
        } else {
            EXPECT_FALSE(w->EdVence);
            EXPECT_FALSE(w->GbDescuentoNota);
            ASSERT_TRUE(w->CbAplicar);
            EXPECT_FALSE(w->CbAplicar->isEnabled());
            EXPECT_EQ(w->CbAplicar->currentText(), QStringLiteral("FACTVENT"));
            EXPECT_EQ(w->EdNumAplicar->text(), QStringLiteral("FV000001"));
        }
        // Keys over the screen write nothing and it closes without a question.
        for (Qt::Key k : {Qt::Key_5, Qt::Key_Return, Qt::Key_Delete, Qt::Key_F5, Qt::Key_F8, Qt::Key_F12})
            tecla(w.data(), k);
        EXPECT_FALSE(w->trabajo_sin_grabar());
        tecla(w.data(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
        EXPECT_EQ(filas(c.tipo, id), antes);
    }
}

TEST_F(CarteraConsTest, TheCreditNoteNamesTheDocumentItIsAppliedTo)
{
    const struct {
        int tipoapl;
        const char *texto;
    } casos[] = {{31, "FACTVENT"}, {41, "NOTADBCL"}, {77, "NOTADBCL"}, {0, "NOTADBCL"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipoapl);
        QPointer<TConsultaNotaCliente> w = consulte<TConsultaNotaCliente>(42, nota(42, kClinica, c.tipoapl));
        ASSERT_TRUE(w && w->abierta());
        EXPECT_EQ(w->CbAplicar->currentText(), QString::fromLatin1(c.texto));
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(CarteraConsTest, AnInactiveCustomerIsNamedOnTheCreditNoteOnly)
{
    const QString nombre = value(QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = ?"), {kQuimicos}).toString().trimmed();
    ASSERT_FALSE(nombre.isEmpty());
    exec(QStringLiteral("update TERCEROS set TERC_ESTADO = 'N' where TERC_NIT = ?"), {kQuimicos});
    const struct {
        int tipo;
        bool nombrado;
    } casos[] = {{41, false}, {42, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        QPointer<TConsultaNotaCliente> w = consulte<TConsultaNotaCliente>(c.tipo, nota(c.tipo, kQuimicos));
        ASSERT_TRUE(w && w->abierta());
        EXPECT_EQ(w->EdNit->text(), kQuimicos);
        EXPECT_EQ(w->EdProveedor->text(), c.nombrado ? nombre : QString());
        w->close();
        QApplication::processEvents();
    }
    exec(QStringLiteral("update TERCEROS set TERC_ESTADO = 'S' where TERC_NIT = ?"), {kQuimicos});
}

TEST_F(CarteraConsTest, TheExchangeRateShowsOnlyWhereTheCompanyAsksForIt)
{
    const int id = nota(41);
    for (const char *valor : {"NO", "SI", ""}) {
        SCOPED_TRACE(valor);
        configure("GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA", valor);
        QPointer<TConsultaNotaCliente> w = consulte<TConsultaNotaCliente>(41, id);
        ASSERT_TRUE(w && w->abierta());
        const bool si = QLatin1String(valor) == QLatin1String("SI");
        EXPECT_EQ(w->EdTrm->isVisible(), si);
        EXPECT_EQ(w->LbTrm->isVisible(), si);
        w->close();
        QApplication::processEvents();
    }
}

// --- opening refused ---------------------------------------------------------------------------------

TEST_F(CarteraConsTest, AMissingNoteAndAUserWithoutItsRightAreToldAndTheSlotIsClearedEveryTime)
{
    const struct {
        int tipo;
        int opcion;
        const char *no_encontrada;
    } notas[] = {{41, 11, "No se encuentra la Nota Debito solicitada"}, {42, 21, "No se encuentra el Nota Credito solicitada"}};
    for (const auto &n : notas) {
        const int id = nota(n.tipo);
        const struct {
            const char *caso;
            QString documento;
            QList<std::pair<const char *, int>> derechos;   // empty with `administrador`
            bool admin;
            QString mensaje;
        } casos[] = {
            {"a note that is not there", QStringLiteral("99999999"), {}, true, QString::fromUtf8(n.no_encontrada)},
            {"an empty slot", QString(), {}, true, QString::fromUtf8(n.no_encontrada)},
            {"a user without the right", QString::number(id), {{"CARTERA", n.tipo == 41 ? 21 : 11}}, false, kSinAcceso},
            {"a user with it", QString::number(id), {{"CARTERA", n.opcion}}, false, QString()},
        };
        for (const auto &c : casos) {
            SCOPED_TRACE(std::to_string(n.tipo) + " " + c.caso);
            if (c.admin)
                administrador();
            else
                usuario(c.derechos);
            dialogs.clear();
            QPointer<TConsultaNotaCliente> w = consulte<TConsultaNotaCliente>(n.tipo, c.documento);
            QApplication::processEvents();
            EXPECT_TRUE((car.*clase(n.tipo).ranura).isEmpty());
            if (c.mensaje.isEmpty()) {
                ASSERT_TRUE(w && w->abierta());
                EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
                w->close();
            } else {
                EXPECT_EQ(infos(), QStringList{c.mensaje});
                EXPECT_TRUE(w.isNull() || !w->isVisible());
            }
            QApplication::processEvents();
        }
        administrador();
    }
}

TEST_F(CarteraConsTest, ANoteWithoutItsAuditRowShowsTheCaptionAlone)
{
    for (int tipo : {41, 42}) {
        SCOPED_TRACE(tipo);
        const int id = nota(tipo);
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = ? and AUDI_IDDOC = ?"), {tipo, id});
        QPointer<TConsultaNotaCliente> w = consulte<TConsultaNotaCliente>(tipo, id);
        ASSERT_TRUE(w && w->abierta());
        EXPECT_EQ(w->LbAuditoria->text(), QStringLiteral("Registro: "));
        w->close();
        QApplication::processEvents();
    }
}

// --- annulled, F2, F11 ---------------------------------------------------------------------------------

TEST_F(CarteraConsTest, AnAnnulledNoteShowsWhyIsNeverPostedAndStillPrints)
{
    PantallasSustitutas otras;
    QStringList impresos;
    otras.registre(QStringLiteral("Tfimprimenotadebitocar"), [&](const QString &c) { impresos << c + u'=' + car.id_nota_debito_cliente; });
    otras.registre(QStringLiteral("Tfimprimenotacreditocar"), [&](const QString &c) { impresos << c + u'=' + car.id_nota_credito_cliente; });
    const char *impresiones[] = {"Tfimprimenotadebitocar", "Tfimprimenotacreditocar"};
    for (int tipo : {41, 42}) {
        SCOPED_TRACE(tipo);
        const int id = nota(tipo);
        anule(tipo, id);
        QPointer<TConsultaNotaCliente> w = consulte<TConsultaNotaCliente>(tipo, id);
        ASSERT_TRUE(w && w->abierta());
        EXPECT_TRUE(w->anulada());
        EXPECT_TRUE(w->PnAnulado->isVisible());
        EXPECT_EQ(w->LbAnulado->text(), dm.razon_anulacion(tipo, id));
        EXPECT_FALSE(w->BtContabilidad->isEnabled());
        dialogs.clear();
        tecla(w.data(), Qt::Key_F11);
        w->BtContabilidad->click();
        QApplication::processEvents();
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
        EXPECT_EQ(comprobantes(tipo, id), 0);
        EXPECT_EQ(pendientes(tipo, id), 0);
        // F2 hands it to its print through the same slot.
        impresos.clear();
        {
            CierreVentanas cierre(QString::fromLatin1(impresiones[tipo - 41]));
            tecla(w.data(), Qt::Key_F2);
        }
        EXPECT_EQ(impresos, QStringList{QStringLiteral("%1=%2").arg(QLatin1String(impresiones[tipo - 41])).arg(id)});
        EXPECT_TRUE(w && w->isVisible());
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(CarteraConsTest, AltAloneHoldsTheKeysBack)
{
    PantallasSustitutas otras;
    int impresos = 0;
    otras.registre(QStringLiteral("Tfimprimenotadebitocar"), [&](const QString &) { ++impresos; });
    const int id = nota(41);
    QPointer<TConsultaNotaCliente> w = consulte<TConsultaNotaCliente>(41, id);
    ASSERT_TRUE(w && w->abierta());
    tecla(w.data(), Qt::Key_F2, Qt::AltModifier);
    tecla(w.data(), Qt::Key_F11, Qt::AltModifier);
    EXPECT_EQ(impresos, 0);
    EXPECT_EQ(comprobantes(41, id), 0);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
    // With Ctrl or Shift the keys act.
    {
        CierreVentanas cierre(QStringLiteral("Tfimprimenotadebitocar"));
        tecla(w.data(), Qt::Key_F2, Qt::ControlModifier);
    }
    EXPECT_EQ(impresos, 1);
}

// --- the application ---------------------------------------------------------------------------------

TEST_F(CarteraConsTest, TheApplicationsLinesAreSummedUnderTheirColumnsAndExportAsFile1)
{
    const int id = aplicacion({{31, factura1, "500000", "12500", "7500", "2070", "1000"},
                               {41, 9001, "250000.50", "0", "0", "0", "0"},
                               {45, 9002, "-750000.50", "0", "0", "0", "0"}});
    const auto antes = filas(43, id);
    QPointer<TfconsaplicaCar> w = consulte<TfconsaplicaCar>(43, id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(car.id_aplicacion_cliente.isEmpty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta Aplicaciones"));
    EXPECT_EQ(w->EdNit->text(), kClinica);
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("Aplicacion de prueba"));
    EXPECT_EQ(w->EdCobrador->text(), QStringLiteral("CARLOS ALBERTO MEJIA"));
    ASSERT_EQ(w->CDetalle->recordCount(), 3);
    EXPECT_EQ(titulos(w->DgDetalle),
              (QStringList{"Tipo Doc.", "Prefijo", "Número", "Retefuente", "Reteiva", "Reteica", "Rt.CREE", "Aplicado"}));
    // The receivable types by their short names.
    EXPECT_EQ(w->DgDetalle->displayText(w->DgDetalle->model()->index(0, w->DgDetalle->columnOf(QStringLiteral("TIPODOC")))).trimmed(),
              QStringLiteral("FACTVENT"));
    EXPECT_EQ(w->DgDetalle->displayText(w->DgDetalle->model()->index(1, w->DgDetalle->columnOf(QStringLiteral("TIPODOC")))).trimmed(),
              QStringLiteral("NOTADBCL"));
    // The footer's sums are the lines'.
    const struct {
        const char *columna, *suma;
    } sumas[] = {{"ACDE_RTFTE", "12500"}, {"ACDE_RTIVA", "7500"}, {"ACDE_RTICA", "2070"}, {"ACDE_RCREE", "1000"}, {"ACDE_APLICADO", "0"}};
    for (const auto &s : sumas) {
        SCOPED_TRACE(s.columna);
        EXPECT_EQ(w->PieAplicacion->sum(QString::fromLatin1(s.columna)), dec(s.suma));
        EXPECT_EQ(w->PieAplicacion->sum(QString::fromLatin1(s.columna)),
                  decimal(QStringLiteral("select coalesce(sum(%1), 0) from APLICACION_CLIENTE_DETALLE where APCL_ID = ?").arg(QLatin1String(s.columna)), {id}));
    }
    EXPECT_EQ(w->PieAplicacion->text(QStringLiteral("ACDE_RTFTE")), QStringLiteral("12,500.00"));
    EXPECT_EQ(w->DgDetalle->exportName(), QStringLiteral("file1"));
    EXPECT_TRUE(w->BtContabilidad->isEnabled());
    w->DgDetalle->setFocus();
    for (Qt::Key k : {Qt::Key_5, Qt::Key_Return, Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Down, Qt::Key_F8})
        tecla(w.data(), k);
    EXPECT_FALSE(w->trabajo_sin_grabar());
    tecla(w.data(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(filas(43, id), antes);
}

TEST_F(CarteraConsTest, TheApplicationAndTheAdvanceNeedAPrefixOfTheirTypeAndAreToldMissing)
{
    const int aplicada = aplicacion({{31, factura1, "1000", "0", "0", "0", "0"}});
    const int anticipada = anticipo();
    for (int tipo : {43, 45}) {
        SCOPED_TRACE(tipo);
        const int id = tipo == 43 ? aplicada : anticipada;
        // Not there: told with the application's words, also for the advance.
        dialogs.clear();
        QPointer<TPantallaDocumento> w = consulte<TPantallaDocumento>(tipo, 99999999);
        EXPECT_EQ(infos(), QStringList{kNoAplicacion});
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        // Without a prefix of the type (the document's own prefix kept aside), told and closed before
        // the document is read.
        ASSERT_GT(cuenta(QStringLiteral("select count(*) from PREFIJOS where TIDO_COD = ?"), {tipo}), 0);
        dialogs.clear();
        exec(QStringLiteral("update PREFIJOS set TIDO_COD = TIDO_COD + 900 where TIDO_COD = ?"), {tipo});
        w = consulte<TPantallaDocumento>(tipo, id);
        exec(QStringLiteral("update PREFIJOS set TIDO_COD = TIDO_COD - 900 where TIDO_COD = ?"), {tipo + 900});
        EXPECT_EQ(infos(), QStringList{kSinPrefijo});
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        EXPECT_TRUE((car.*clase(tipo).ranura).isEmpty());
        QApplication::processEvents();
        // With it back, the document shows.
        dialogs.clear();
        w = consulte<TPantallaDocumento>(tipo, id);
        ASSERT_TRUE(w && w->abierta());
        EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(CarteraConsTest, TheApplicationAsksNoRightTheAdvanceOption51)
{
    const int aplicada = aplicacion({{31, factura1, "1000", "0", "0", "0", "0"}});
    const int anticipada = anticipo();
    const struct {
        const char *caso;
        int tipo;
        QList<std::pair<const char *, int>> derechos;
        bool abre;
    } casos[] = {
        {"an application, no right at all", 43, {}, true},
        {"an advance without CARTERA 51", 45, {{"CARTERA", 11}, {"CARTERA", 21}}, false},
        {"an advance with it", 45, {{"CARTERA", 51}}, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        usuario(c.derechos);
        dialogs.clear();
        QPointer<TPantallaDocumento> w = consulte<TPantallaDocumento>(c.tipo, c.tipo == 43 ? aplicada : anticipada);
        if (c.abre) {
            ASSERT_TRUE(w && w->abierta());
            EXPECT_TRUE(infos().isEmpty());
            w->close();
        } else {
            EXPECT_EQ(infos(), QStringList{kSinAcceso});
            EXPECT_TRUE(w.isNull() || !w->isVisible());
        }
        EXPECT_TRUE((car.*clase(c.tipo).ranura).isEmpty());
        QApplication::processEvents();
    }
    administrador();
}

TEST_F(CarteraConsTest, AnAnnulledApplicationShowsWhyAndIsNeverPosted)
{
    const int id = aplicacion({{31, factura1, "1000", "0", "0", "0", "0"}});
    anule(43, id);
    QPointer<TfconsaplicaCar> w = consulte<TfconsaplicaCar>(43, id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(w->PnAnulado->isVisible());
    EXPECT_EQ(w->LbAnulado->text(), dm.razon_anulacion(43, id));
    EXPECT_FALSE(w->BtContabilidad->isEnabled());
    dialogs.clear();
    w->BtContabilidad->click();
    tecla(w.data(), Qt::Key_F11);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(comprobantes(43, id), 0);
    EXPECT_EQ(pendientes(43, id), 0);
}

// --- the advance ---------------------------------------------------------------------------------------

TEST_F(CarteraConsTest, TheAdvanceShowsItsTotalAndNetItsBranchAndNoPosting)
{
    const int id = anticipo();
    const auto antes = filas(45, id);
    QPointer<Tfconsanticipocar> w = consulte<Tfconsanticipocar>(45, id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(car.id_anticipo_cliente.isEmpty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta Anticipos"));
    EXPECT_EQ(w->EdNit->text(), kClinica);
    EXPECT_FALSE(w->EdProveedor->text().isEmpty());
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("Anticipo de prueba"));
    // 1,000,000 + 190,000 = 1,190,000; less 25,000, 15,000 and 4,140 = 1,145,860.
    EXPECT_EQ(w->LbMonto->text(), monto("1000000"));
    EXPECT_EQ(w->LbTotal->text(), monto("1190000"));
    EXPECT_EQ(w->LbNeto->text(), monto("1145860"));
    EXPECT_EQ(w->neto(), dec("1145860"));
    EXPECT_FALSE(w->LbRetCree);
    EXPECT_EQ(w->EdSucursal->text(), sucursal_cliente());
    EXPECT_EQ(w->EdNomSucursal->text(),
              value(QStringLiteral("select CLSU_NOMBRE from CLIENTE_SUCURSALES where TERC_NIT = ? and CLCU_COD = ?"), {kClinica, sucursal_cliente()})
                  .toString()
                  .trimmed());
    EXPECT_EQ(w->EdCobrador->text(), QStringLiteral("CARLOS ALBERTO MEJIA"));
    EXPECT_EQ(w->EdVendedor->text(), QStringLiteral("JUAN DAVID OSORIO"));
    // Not posted from here.
    dialogs.clear();
    tecla(w.data(), Qt::Key_F11);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(comprobantes(45, id), 0);
    // F2 hands it to its print.
    PantallasSustitutas otras;
    QStringList impresos;
    otras.registre(QStringLiteral("Tfimprimeanticiposcar"), [&](const QString &) { impresos << car.id_anticipo_cliente; });
    {
        CierreVentanas cierre(QStringLiteral("Tfimprimeanticiposcar"));
        tecla(w.data(), Qt::Key_F2);
    }
    EXPECT_EQ(impresos, QStringList{QString::number(id)});
    ASSERT_TRUE(w);
    tecla(w.data(), Qt::Key_Escape);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(filas(45, id), antes);

    // Annulled: its reason.
    anule(45, id);
    w = consulte<Tfconsanticipocar>(45, id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(w->PnAnulado->isVisible());
    EXPECT_EQ(w->LbAnulado->text(), dm.razon_anulacion(45, id));
}

TEST_F(CarteraConsTest, AUserOfABranchSeesTheCollectorAndSellerOfItsBranchOrOfEveryBranchOnly)
{
    const struct {
        const char *caso;
        int agencia, cobrador, vendedor;
        const char *nom_cobrador, *nom_vendedor;
    } casos[] = {
        {"no branch: every one", 0, 1, 2, "CARLOS ALBERTO MEJIA", "MARIA FERNANDA GIRALDO"},
        {"branch 2: another branch's are not named", 2, 1, 2, "", ""},
        {"branch 2: its own and every branch's", 2, 2, 1, "LUZ ELENA RESTREPO", "JUAN DAVID OSORIO"},
        {"branch 1: its own", 1, 1, 2, "CARLOS ALBERTO MEJIA", "MARIA FERNANDA GIRALDO"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        dm.agencia_usuario = c.agencia;
        QPointer<Tfconsanticipocar> w = consulte<Tfconsanticipocar>(45, anticipo(c.cobrador, c.vendedor));
        ASSERT_TRUE(w && w->abierta());
        EXPECT_EQ(w->EdCobrador->text(), QString::fromUtf8(c.nom_cobrador));
        EXPECT_EQ(w->EdVendedor->text(), QString::fromUtf8(c.nom_vendedor));
        w->close();
        QApplication::processEvents();
    }
    dm.agencia_usuario = 0;
}

// --- the openers ---------------------------------------------------------------------------------------

TEST_F(CarteraConsTest, TheCrossingsOpenTheNotesAndTheApplicationByTheirTypes)
{
    EXPECT_EQ(Tfcrucesdoc::pantalla_consulta(41), QStringLiteral("Tfconsnotadebicar"));
    EXPECT_EQ(Tfcrucesdoc::pantalla_consulta(42), QStringLiteral("Tfconsnotacredcar"));
    EXPECT_EQ(Tfcrucesdoc::pantalla_consulta(43), QStringLiteral("TfconsaplicaCar"));
    // The number check's slots of the three are the receivables data module's.
    EXPECT_EQ(dm.ranura(41), &car.id_nota_debito_cliente);
    EXPECT_EQ(dm.ranura(42), &car.id_nota_credito_cliente);
    EXPECT_EQ(dm.ranura(43), &car.id_aplicacion_cliente);
}

TEST_F(CarteraConsTest, TheCustomersMovementsOpenEachDocumentOnItsRow)
{
    const struct {
        int tipo;
        const char *tipodoc, *clase;
        int id;
    } casos[] = {
        {41, "NOTADBCL", "Tfconsnotadebicar", nota(41)},
        {42, "NOTACRCL", "Tfconsnotacredcar", nota(42)},
        {45, "ANTICLIE", "Tfconsanticipocar", anticipo()},
    };
    ter.nit_seleccionado = kClinica;
    QPointer<Tfmovcliente> m = ui::ScreenBase::create<Tfmovcliente>();
    ASSERT_TRUE(m);
    m->setAttribute(Qt::WA_DeleteOnClose);
    m->show();
    m->DtInicial->setDate(QDate(2000, 1, 1));
    m->DtFinal->setDate(QDate(2099, 12, 31));
    ASSERT_TRUE(m->cargue());
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipodoc);
        int fila = -1;
        for (int r = 0; r < m->CMovimientos->recordCount(); ++r) {
            const QVariantList v = m->CMovimientos->rowValues(r);
            if (v.value(m->CMovimientos->fieldIndex(QStringLiteral("TIPODOC"))).toString().trimmed() == QLatin1String(c.tipodoc) &&
                v.value(m->CMovimientos->fieldIndex(QStringLiteral("NUMERO"))).toString().trimmed() == numero(c.id))
                fila = r;
        }
        ASSERT_GE(fila, 0);
        m->GrMovimientos->setFocus();
        m->GrMovimientos->setCurrentIndex(m->GrMovimientos->model()->index(fila, 0));
        dialogs.clear();
        QTest::keyClick(m->GrMovimientos, Qt::Key_F4);
        QApplication::processEvents();
        QPointer<TPantallaDocumento> w;
        for (QWidget *v : QApplication::topLevelWidgets())
            if (v->objectName() == QLatin1String(c.clase) && v->isVisible())
                w = qobject_cast<TPantallaDocumento *>(v);
        ASSERT_TRUE(w && w->abierta());
        EXPECT_EQ(w->id_documento(), c.id);
        EXPECT_TRUE((car.*clase(c.tipo).ranura).isEmpty());
        EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        w->close();
        QApplication::processEvents();
    }
}

}  // namespace
}  // namespace cartera_cons
