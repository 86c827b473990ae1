// Redemptions of points driven as a clerk does, on a real company: the unfinished redemption found at
// opening, the customer, the prizes within the balance and the points typed, F2 (the interface, the
// write that takes the points off the balance, the voucher, the print), the search's annulment that gives
// them back and the administrator's deletion, the consultation's print and later posting, the print's
// keywords; and the seller's twin, numbered by the database without prefix or posting.

#include "entradas/entrada_fixture.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "routesales/loyalty/redencion.h"
#include "sales/dmfact.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace {

using entrada_fixture::CierreVentanas;
using entrada_fixture::Registro;

const QString kCliente = QStringLiteral("901500100");

class RedencionTest : public entrada_fixture::DocumentoTest {
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_redenciones();
        setConfigs({{"FACTURACION", "DOCUMENTOS", "INHABILITAR FECHA EN DOCUMENTOS", "NO"},
                    {"FACTURACION", "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", "NO"},
                    {"GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "NO"}});
        exec(QStringLiteral("update SUCURSALES set SUCU_CIERREINV = null"));
        prefijo_ = value(QStringLiteral("select first 1 PREF_PRE from PREFIJOS where TIDO_COD = 81 and PREF_ACTIVO = 'S' "
                                        "and coalesce(SUCU_ID, 0) = 0 order by PREF_PRE"))
                       .toString()
                       .trimmed();
        ASSERT_FALSE(prefijo_.isEmpty()) << "the demo has a redemption prefix of every branch";
        // The prize plan these cases redeem from, beside the demo's: prizes of 0 (points typed), 100, 120,
        // 121 and 500 points, and an inactive one of 50.
        exec(QStringLiteral("update PUNTOS_PREMIOS set PTPR_ACTIVO = 'N'"));
        const struct {
            const char *codigo;
            int puntos;
            const char *activo;
        } premios[] = {{"TP0", 0, "S"}, {"TP100", 100, "S"}, {"TP120", 120, "S"}, {"TP121", 121, "S"}, {"TP500", 500, "S"}, {"TP50", 50, "N"}};
        for (const auto &p : premios)
            exec(QStringLiteral("insert into PUNTOS_PREMIOS (PTPR_COD, PTPR_NOMBRE, PTPR_PUNTOS, PTPR_ACTIVO) values (?, ?, ?, ?)"),
                 {QString::fromLatin1(p.codigo), QStringLiteral("PREMIO ") + QString::fromLatin1(p.codigo), p.puntos,
                  QString::fromLatin1(p.activo)});
        ponga_saldo(kCliente, 120);
        // The save's print is looked at in its own cases.
        RegistroPantallas::instancia().quitar(QStringLiteral("Tfimpredencion"));
        RegistroPantallas::instancia().quitar(QStringLiteral("Tfimpredencionv"));
    }
    void TearDown() override
    {
        dm.usuario_administrador = true;
        DocumentoTest::TearDown();
    }

    // The customer's balance today, as the database keeps it.
    int saldo(const QString &nit)
    {
        return qRound(value(QStringLiteral("select PTACUM from CONSULTA_PUNTOS_CLIENTE(0, ?, ?)"), {nit, QDate(2026, 12, 12)}).toDouble());
    }
    // The customer is left with `puntos` points: an initial balance of what is missing (or a credit of what
    // is too much), as the ledger's own rows.
    void ponga_saldo(const QString &nit, int puntos)
    {
        const int falta = puntos - saldo(nit);
        if (falta == 0)
            return;
        exec(QStringLiteral("insert into PUNTOS_CLIENTE (PTCL_ID, PTCL_NIT, PTCL_FECHA, PTCL_TIPODOC, PTCL_IDDOC, PTCL_DB, PTCL_CR, "
                            "PTCL_SALDO) values (0, ?, ?, 31, 0, ?, ?, 0)"),
             {nit, QDate(2026, 12, 1), falta > 0 ? falta : 0, falta < 0 ? -falta : 0});
        ASSERT_EQ(saldo(nit), puntos);
    }

    // The points screen hands the customer over and opens the redemption.
    Tfredimirptos *nueva(const QString &nit = kCliente)
    {
        ter.nit_consulta = nit;
        return abra_pantalla<Tfredimirptos>();
    }
    template <typename T>
    T *muestre()
    {
        auto *w = ui::ScreenBase::create<T>();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(1000, 560);
        w->show();
        activate(w);
        QApplication::processEvents();
        return w;
    }
    // A redemption stored by the owner: its id.
    int redencion(const QString &numero, int puntos, const QString &premio = QStringLiteral("TP0"))
    {
        const int id = value(QStringLiteral("execute procedure CAMBIE_ID_REDIPTOS")).toInt();
        exec(QStringLiteral("insert into PUNTOS_REDENCION (PTRE_ID, PREF_PRE, PTRE_NUMERO, PTRE_FECHA, PTRE_NIT, PTPR_COD, PTRE_PUNTOS, "
                            "PTRE_ANULADO) values (?, ?, ?, ?, ?, ?, ?, 'N')"),
             {id, prefijo_, numero, QDate(2026, 12, 12), kCliente, premio, puntos});
        return id;
    }
    int vouchers(int id)
    {
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 81 and ENCO_IDREF = ?"), {id});
    }
    int ultimo_id() { return value(QStringLiteral("select coalesce(max(PTRE_ID), 0) from PUNTOS_REDENCION")).toInt(); }

    QString prefijo_;
    Tfdmfact fact;
};

// An unfinished redemption (id 0) is offered at opening: "Recuperarlo" (No) takes it up again with its
// customer, prize and points; "Eliminarlo" (Yes) deletes it and a new one starts for the customer handed.
TEST_F(RedencionTest, TheUnfinishedRedemptionIsResumedOrDeleted)
{
    const QString pregunta =
        QStringLiteral("Se encontró un documento de redención previo que no está correctamente registrado. Desea Eliminarlo o Recuperarlo?");
    const struct {
        ui::Answer respuesta;
        bool queda;
    } casos[] = {{ui::Answer::No, true}, {ui::Answer::Yes, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.queda ? "resumed" : "deleted");
        exec(QStringLiteral("delete from PUNTOS_REDENCION where PTRE_ID = 0"));
        exec(QStringLiteral("insert into PUNTOS_REDENCION (PTRE_ID, PREF_PRE, PTRE_NUMERO, PTRE_FECHA, PTRE_NIT, PTPR_COD, PTRE_PUNTOS, "
                            "PTRE_ANULADO) values (0, ?, '000999', ?, ?, 'TP100', 100, 'N')"),
             {prefijo_, QDate(2026, 12, 12), kCliente});
        dialogs.clear();
        dialogs.setDefaultAnswer(c.respuesta);
        QPointer<Tfredimirptos> w = nueva(QStringLiteral("800100200"));
        ASSERT_TRUE(w);
        EXPECT_TRUE(preguntas().contains(pregunta)) << preguntas().join(u'|').toStdString();
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_REDENCION where PTRE_ID = 0")), c.queda ? 1 : 0);
        if (c.queda) {
            EXPECT_EQ(w->EdNit->text(), kCliente);
            EXPECT_EQ(w->CbPremio->currentData().toString(), QStringLiteral("TP100"));
            EXPECT_EQ(w->EdPuntos->text(), QStringLiteral("100"));
        } else {
            EXPECT_EQ(w->EdNit->text(), QStringLiteral("800100200"));
            EXPECT_TRUE(w->EdPuntos->text().isEmpty());
        }
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        w->close();
        QApplication::processEvents();
    }
}

// A clerk of branch 1 is offered the active redemption prefixes of branch 1 and of every branch, not
// another branch's nor an inactive one; choosing a prefix proposes its number and looks up its
// interface at once (none: the warning).
TEST_F(RedencionTest, ThePrefixesOfferedAreTheBranchsAndChoosingOneProposesItsNumber)
{
    const struct {
        const char *prefijo;
        int sucursal;
        const char *activo;
        const char *actual;
    } prefijos[] = {{"RA", 1, "S", "000007"}, {"RB", 2, "S", "000001"}, {"RC", 0, "N", "000001"}};
    for (const auto &p : prefijos)
        exec(QStringLiteral("insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, "
                            "PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (81, ?, ?, 'N', 'N', '01', '01', '01', 'RV', ?, ?, "
                            "'ADMIN')"),
             {QString::fromLatin1(p.prefijo), QString::fromLatin1(p.actual), p.sucursal, QString::fromLatin1(p.activo)});
    dm.agencia_usuario = 1;
    QPointer<Tfredimirptos> w = nueva();
    ASSERT_TRUE(w);
    QStringList ofrecidos;
    for (int i = 0; i < w->CbPrefijo->count(); ++i)
        ofrecidos << w->CbPrefijo->itemText(i);
    EXPECT_TRUE(ofrecidos.contains(prefijo_)) << ofrecidos.join(u',').toStdString();
    EXPECT_TRUE(ofrecidos.contains(QStringLiteral("RA")));
    EXPECT_FALSE(ofrecidos.contains(QStringLiteral("RB")));
    EXPECT_FALSE(ofrecidos.contains(QStringLiteral("RC")));
    dialogs.clear();
    const int i = w->CbPrefijo->findText(QStringLiteral("RA"));
    w->CbPrefijo->setCurrentIndex(i);
    emit w->CbPrefijo->activated(i);
    QApplication::processEvents();
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000007"));
    EXPECT_FALSE(w->EdNumero->isReadOnly()) << "a prefix that is not automatic takes the number typed";
    EXPECT_EQ(warnings(), QStringList{QStringLiteral("No se han definido interfaces para el documento. No podrá grabar hasta no definirla.")});
    dm.agencia_usuario = 0;
}

// The customer with 120 points: the prizes of 0 to 120 points are offered (not the dearer ones nor an
// inactive one); a prize of fixed points sets them and locks the box, one of 0 lets them be typed;
// 150 typed is cut to the balance with the words of the rule; an unknown customer is told and emptied.
TEST_F(RedencionTest, ThePrizesAndThePointsStayWithinTheBalance)
{
    QPointer<Tfredimirptos> w = nueva();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->acumulado());
    EXPECT_EQ(qRound(*w->acumulado()), 120);
    QStringList listados = w->premios_listados();
    listados.sort();
    EXPECT_EQ(listados, (QStringList{QStringLiteral("TP0"), QStringLiteral("TP100"), QStringLiteral("TP120")}));

    w->CbPremio->setFocus();
    w->CbPremio->setCurrentIndex(w->CbPremio->findData(QStringLiteral("TP100")));
    emit w->CbPremio->activated(w->CbPremio->currentIndex());
    EXPECT_EQ(w->EdPuntos->text(), QStringLiteral("100"));
    EXPECT_TRUE(w->EdPuntos->isReadOnly());
    w->CbPremio->setCurrentIndex(w->CbPremio->findData(QStringLiteral("TP0")));
    emit w->CbPremio->activated(w->CbPremio->currentIndex());
    EXPECT_FALSE(w->EdPuntos->isReadOnly());

    dialogs.clear();
    digite(w->EdPuntos, QStringLiteral("150"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("El acumulado de puntos 120es insuficiente para esta redención.")});
    EXPECT_EQ(w->EdPuntos->text(), QStringLiteral("120"));
    dialogs.clear();
    digite(w->EdPuntos, QStringLiteral("120"));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(u'|').toStdString();

    // A customer with no points at all.
    dialogs.clear();
    digite(w->EdNit, QStringLiteral("999999999"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Cliente no encontrado.")});
    EXPECT_TRUE(w->EdNit->text().isEmpty());
    EXPECT_TRUE(w->EdNomCliente->text().isEmpty());
    EXPECT_TRUE(w->EdNit->hasFocus());
    dialogs.setDefaultAnswer(ui::Answer::Yes);
}

// F2 without points, or with 0, is refused with the rule's words and writes nothing.
TEST_F(RedencionTest, F2WithoutPointsIsRefusedAndWritesNothing)
{
    QPointer<Tfredimirptos> w = nueva();
    ASSERT_TRUE(w);
    w->CbPremio->setCurrentIndex(w->CbPremio->findData(QStringLiteral("TP0")));
    emit w->CbPremio->activated(w->CbPremio->currentIndex());
    const int antes = cuenta(QStringLiteral("select count(*) from PUNTOS_REDENCION"));
    for (const char *puntos : {"", "0"}) {
        SCOPED_TRACE(puntos);
        dialogs.clear();
        digite(w->EdPuntos, QString::fromLatin1(puntos), false);
        tecla(w, Qt::Key_F2);
        EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe indicar los puntos a redimir.")});
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_REDENCION")), antes);
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_EQ(saldo(kCliente), 120);
}

// A prefix without accounting interface is warned of at opening; F2 then stops before anything is
// written, twice, and spends no id; once the interface is back, F2 stores the redemption with the next id,
// takes its points off the balance, posts it (one voucher), hands it to the print and closes.
TEST_F(RedencionTest, TheInterfaceIsAskedFirstAndTheSaveTakesThePointsPostsAndPrints)
{
    exec(QStringLiteral("update INTERFAZ_VENTAS set PREF_PRE = 'ZZZZ' where TIDO_COD = 81 and PREF_PRE = ?"), {prefijo_});
    QString impreso;
    Registro impresion(QStringLiteral("Tfimpredencion"), [&] { impreso = ter.id_redencion; });
    CierreVentanas cierre(QStringLiteral("Tfimpredencion"));
    QPointer<Tfredimirptos> w = nueva();
    ASSERT_TRUE(w);
    EXPECT_TRUE(dialogs.texts().join(u'|').contains(QStringLiteral("No se han definido interfaces para el documento.")))
        << dialogs.texts().join(u'|').toStdString();
    w->CbPremio->setCurrentIndex(w->CbPremio->findData(QStringLiteral("TP0")));
    emit w->CbPremio->activated(w->CbPremio->currentIndex());
    digite(w->EdPuntos, QStringLiteral("30"), false);
    // The id the next redemption takes, seen by spending one now.
    const int antes = value(QStringLiteral("execute procedure CAMBIE_ID_REDIPTOS")).toInt();
    for (int i = 0; i < 2; ++i) {
        tecla(w, Qt::Key_F2);
        ASSERT_TRUE(w);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_REDENCION where PTRE_ID > ?"), {antes}), 0);
    }
    EXPECT_EQ(saldo(kCliente), 120);
    exec(QStringLiteral("update INTERFAZ_VENTAS set PREF_PRE = ? where TIDO_COD = 81 and PREF_PRE = 'ZZZZ'"), {prefijo_});
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    QApplication::processEvents();
    cierre.detenga();
    const int id = ultimo_id();
    EXPECT_EQ(id, antes + 1) << "the failed saves spent no id";
    EXPECT_EQ(value(QStringLiteral("select PTRE_PUNTOS from PUNTOS_REDENCION where PTRE_ID = ?"), {id}).toInt(), 30);
    EXPECT_EQ(value(QStringLiteral("select PTRE_NIT from PUNTOS_REDENCION where PTRE_ID = ?"), {id}).toString().trimmed(), kCliente);
    EXPECT_EQ(value(QStringLiteral("select PREF_PRE from PUNTOS_REDENCION where PTRE_ID = ?"), {id}).toString().trimmed(), prefijo_);
    EXPECT_EQ(saldo(kCliente), 90);
    EXPECT_EQ(vouchers(id), 1);
    EXPECT_EQ(impreso, QString::number(id));
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

// The search annuls with the reason the company asks for (its audit row), which gives the points back;
// a user who is no administrator presses F3 on the annulled one for nothing; the administrator's F3
// deletes it.
TEST_F(RedencionTest, TheAnnulmentGivesThePointsBackAndOnlyAnAdministratorDeletes)
{
    setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "SI");
    const int id = redencion(QStringLiteral("000801"), 75);
    ASSERT_EQ(saldo(kCliente), 45);
    QPointer<Tfbuscredencion> b = muestre<Tfbuscredencion>();
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->ubique(id));
    b->GrDocumentos->setFocus();
    dialogs.setDefaultAnswer(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    ASSERT_TRUE(b->PnRazon && b->PnRazon->isVisible());
    ASSERT_NE(b->CbMotivo, nullptr);
    ASSERT_GT(b->CbMotivo->count(), 1);
    b->CbMotivo->setCurrentIndex(1);
    digite(b->EdRazon, QStringLiteral("PREMIO AGOTADO"), false);
    tecla(Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_TRUE(preguntas().contains(QStringLiteral("Esta seguro de anular la Redención ") + prefijo_ + QStringLiteral("000801?")))
        << preguntas().join(u'|').toStdString();
    EXPECT_EQ(value(QStringLiteral("select PTRE_ANULADO from PUNTOS_REDENCION where PTRE_ID = ?"), {id}).toString(), QStringLiteral("S"));
    EXPECT_EQ(saldo(kCliente), 120);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 81 and AUDI_IDDOC = ? and AUDI_OPER = 'A' "
                                    "and AUDI_RAZON containing 'PREMIO AGOTADO'"),
                     {id}),
              1);

    // (The user holds the points' option: the refusal is the administrator's alone.)
    exec(QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('ADMIN', "
                        "'FACTURACION', 13, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"));
    dm.usuario_administrador = false;
    dialogs.clear();
    ASSERT_TRUE(b->ubique(id));
    b->GrDocumentos->setFocus();
    tecla(Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_FALSE(b->PnRazon->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_REDENCION where PTRE_ID = ?"), {id}), 1);

    dm.usuario_administrador = true;
    setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "NO");
    dialogs.clear();
    ASSERT_TRUE(b->ubique(id));
    b->GrDocumentos->setFocus();
    tecla(Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_TRUE(preguntas().contains(QStringLiteral("Esta seguro de eliminar completamente la Redención ") + prefijo_ +
                                     QStringLiteral("000801?")))
        << preguntas().join(u'|').toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_REDENCION where PTRE_ID = ?"), {id}), 0);
    EXPECT_EQ(saldo(kCliente), 120);
}

// Annulling asks the points' option (FACTURACION 13): a user without it is refused, the search closes,
// and nothing changes.
TEST_F(RedencionTest, AnnullingWithoutThePointsOptionIsRefused)
{
    const int id = redencion(QStringLiteral("000802"), 10);
    exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'ADMIN' and ACUS_MODULO = 'FACTURACION' and ACUS_OPCION = 13"));
    dm.usuario_administrador = false;
    QPointer<Tfbuscredencion> b = muestre<Tfbuscredencion>();
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->ubique(id));
    b->GrDocumentos->setFocus();
    dialogs.clear();
    tecla(Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_TRUE(infos().contains(QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")))
        << infos().join(u'|').toStdString();
    EXPECT_EQ(value(QStringLiteral("select PTRE_ANULADO from PUNTOS_REDENCION where PTRE_ID = ?"), {id}).toString(), QStringLiteral("N"));
}

// The search finds by the customer's name (anywhere in it) and lists number, date, customer and points.
TEST_F(RedencionTest, TheSearchFindsByCustomerName)
{
    const int id = redencion(QStringLiteral("000803"), 20);
    const QString nombre = value(QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = ?"), {kCliente}).toString().trimmed();
    ASSERT_GT(nombre.size(), 3);
    QPointer<Tfbuscredencion> b = muestre<Tfbuscredencion>();
    ASSERT_TRUE(b);
    digite(b->EdBuscar, nombre.mid(1, 3));
    bool visto = false;
    for (int r = 0; r < b->CBusccomp->recordCount(); ++r) {
        EXPECT_TRUE(b->CBusccomp->rowValue(r, b->CBusccomp->fieldIndex(QStringLiteral("TERC_NOM"))).toString().contains(nombre.mid(1, 3)));
        if (b->CBusccomp->rowValue(r, b->CBusccomp->fieldIndex(QStringLiteral("PTRE_ID"))).toInt() == id) {
            visto = true;
            EXPECT_EQ(b->CBusccomp->rowValue(r, b->CBusccomp->fieldIndex(QStringLiteral("PTRE_PUNTOS"))).toInt(), 20);
        }
    }
    EXPECT_TRUE(visto);
}

// The consultation shows the redemption read only; F2 hands it to the print and closes; F11 posts one
// without voucher, and a second F11 finds the voucher instead of posting again.
TEST_F(RedencionTest, TheConsultationPrintsAndPostsLater)
{
    const int id = redencion(QStringLiteral("000804"), 40, QStringLiteral("TP0"));
    ASSERT_EQ(vouchers(id), 0);
    ter.id_redencion = QString::number(id);
    QPointer<Tfconsrediptos> c = abra_pantalla<Tfconsrediptos>();
    ASSERT_TRUE(c);
    EXPECT_TRUE(ter.id_redencion.isEmpty());
    EXPECT_EQ(c->EdNit->text(), kCliente);
    EXPECT_FALSE(c->EdNomCliente->text().isEmpty());
    EXPECT_EQ(c->EdPuntos->text(), QStringLiteral("40"));
    EXPECT_EQ(c->CbPremio->currentData().toString(), QStringLiteral("TP0"));
    EXPECT_TRUE(c->EdPuntos->isReadOnly());
    EXPECT_TRUE(c->EdNit->isReadOnly());
    QTest::mouseClick(c->BtContabilidad, Qt::LeftButton);
    EXPECT_EQ(vouchers(id), 1);
    QTest::mouseClick(c->BtContabilidad, Qt::LeftButton);
    EXPECT_EQ(vouchers(id), 1);

    QString impreso;
    Registro impresion(QStringLiteral("Tfimpredencion"), [&] { impreso = ter.id_redencion; });
    CierreVentanas cierre(QStringLiteral("Tfimpredencion"));
    tecla(c, Qt::Key_F2);
    QApplication::processEvents();
    cierre.detenga();
    EXPECT_EQ(impreso, QString::number(id));
    EXPECT_TRUE(c.isNull() || !c->isVisible());

    // A redemption that is not there.
    dialogs.clear();
    ter.id_redencion = QStringLiteral("999999");
    QPointer<Tfconsrediptos> n = ui::ScreenBase::create<Tfconsrediptos>();
    ASSERT_TRUE(n);
    // It tells why as it shows, and closes.
    n->setAttribute(Qt::WA_DeleteOnClose);
    n->show();
    if (n)
        QApplication::setActiveWindow(n);
    (void)QTest::qWaitFor([&] { return !n || !n->isVisible() || n->isActiveWindow(); });
    QApplication::processEvents();
    EXPECT_TRUE(n.isNull() || !n->isVisible());
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("No se encontró el documento de redención."))) << dialogs.texts().join(u'|').toStdString();
}

// The print on the layout of type 81, header items only: "PUNTOS DOBLES" of 75 points prints 150, beside
// the number and the customer; the slot is left for the consultation's next print.
TEST_F(RedencionTest, ThePrintDrawsItsKeywordsAndDoublePointsInOnePass)
{
    exec(QStringLiteral("delete from FORMATO_DATOS where TIDO_COD = 81"));
    exec(QStringLiteral("delete from FORMATO_LINEAS where TIDO_COD = 81"));
    exec(QStringLiteral("delete from FORMATOS where TIDO_COD = 81"));
    exec(QStringLiteral("insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA, FORM_FONT, "
                        "FORM_FSIZE) values (81, ?, '', 10, 'N', 40, 'Arial', 10)"),
         {prefijo_});
    const char *const claves[] = {"NUMERO", "TERC NIT", "PUNTOS", "PUNTOS DOBLES", "PREMIO CODIGO"};
    int item = 0;
    for (const char *clave : claves) {
        ++item;
        exec(QStringLiteral("insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, "
                            "DAFO_INI, DAFO_LONG, DAFO_REPITE, DAFO_LIQUIDA, DAFO_PAGINA, DAFO_FORMATO) values (81, ?, ?, ?, 'S', 600, ?, 1, 20, "
                            "'N', 'N', 1, '0')"),
             {prefijo_, item, QString::fromLatin1(clave), 100 * item});
    }
    const int id = redencion(QStringLiteral("000805"), 75, QStringLiteral("TP0"));
    ter.id_redencion = QString::number(id);
    QPointer<Tfimpredencion> w = ui::DialogBase::create<Tfimpredencion>();
    ASSERT_TRUE(w);
    w->impresor->salida_pdf = true;
    w->show();
    activate(w);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget *>(w), Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_TRUE(w);
    QHash<QString, QString> impresos;
    for (const TImpresorFormato::Colocacion &c : w->impresor->colocaciones())
        impresos.insert(c.clave, c.impreso.trimmed());
    EXPECT_EQ(impresos.value(QStringLiteral("PUNTOS DOBLES")), QStringLiteral("150"));
    EXPECT_EQ(impresos.value(QStringLiteral("PUNTOS")), QStringLiteral("75"));
    EXPECT_EQ(impresos.value(QStringLiteral("NUMERO")), QStringLiteral("000805"));
    EXPECT_EQ(impresos.value(QStringLiteral("TERC NIT")), kCliente);
    EXPECT_EQ(impresos.value(QStringLiteral("PREMIO CODIGO")), QStringLiteral("TP0"));
    EXPECT_EQ(w->impresor->corridas_dibujadas, 1);
    EXPECT_EQ(ter.id_redencion, QString::number(id));
    delete w.data();
}

// --- the seller's twin ---------------------------------------------------------------------------------

class RedencionVendedorTest : public RedencionTest {
protected:
    void SetUp() override
    {
        RedencionTest::SetUp();
        if (HasFatalFailure())
            return;
        // Seller 1 has points enough: the database checks a seller's balance too.
        exec(QStringLiteral("insert into PUNTOS_VENDEDOR (PTVT_ID, VEND_COD, PTVT_FECHA, PTVT_TIPODOC, PTVT_IDDOC, PTVT_DB, PTVT_CR, "
                            "PTVT_SALDO) values (0, 1, ?, 31, 0, 1000, 0, 0)"),
             {QDate(2026, 12, 1)});
    }
    Tfredimirptosv *nueva_v(const QString &vendedor = QStringLiteral("1"))
    {
        ter.vendedor_seleccionado = vendedor;
        return abra_pantalla<Tfredimirptosv>();
    }
    // The seller's redemption typed and saved; its id.
    int grabe(Tfredimirptosv *w, const QString &premio, const QString &puntos)
    {
        digite(w->EdPremio, premio);
        digite(w->EdPuntos, puntos, false);
        Registro impresion(QStringLiteral("Tfimpredencionv"), [this] { impreso_ = ter.id_redencion; });
        CierreVentanas cierre(QStringLiteral("Tfimpredencionv"));
        tecla(w, Qt::Key_F2);
        QApplication::processEvents();
        cierre.detenga();
        return value(QStringLiteral("select coalesce(max(PTVR_ID), 0) from PUNTOS_VEND_REDENCION")).toInt();
    }
    QString impreso_;
};

// No prefix and no posting: the first redemption ever is "000001", and after a stored 000041 comes
// 000042, given by the database at the write; the seller handed over is chosen; nothing is posted.
TEST_F(RedencionVendedorTest, TheSellersRedemptionIsNumberedByTheDatabaseWithoutPrefixOrPosting)
{
    exec(QStringLiteral("delete from PUNTOS_VEND_REDENCION"));
    const struct {
        const char *antes;   // the highest number stored before (null: none)
        const char *numero;
    } casos[] = {{nullptr, "000001"}, {"000041", "000042"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numero);
        if (c.antes) {
            const int otro = value(QStringLiteral("execute procedure CAMBIE_ID_REDPTOSV")).toInt();
            exec(QStringLiteral("insert into PUNTOS_VEND_REDENCION (PTVR_ID, PTVR_NUMERO, PTVR_FECHA, PTVR_VEND, PTVR_PREMIO, PTVR_PUNTOS, "
                                "PTVR_ANULADO) values (?, ?, ?, 1, 'GORRA', 5, 'N')"),
                 {otro, QString::fromLatin1(c.antes), QDate(2026, 12, 12)});
        }
        QPointer<Tfredimirptosv> w = nueva_v();
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->CbPrefijo->isVisible());
        EXPECT_TRUE(w->EdNumero->isReadOnly());
        EXPECT_EQ(w->EdNumero->text(), QString::fromLatin1(c.numero));
        EXPECT_EQ(w->CbVendedor->currentData().toInt(), 1);
        EXPECT_FALSE(w->LbAuditoria && w->LbAuditoria->isVisible());
        const int id = grabe(w, QStringLiteral("CAMISETA"), QStringLiteral("12.50"));
        EXPECT_EQ(value(QStringLiteral("select PTVR_NUMERO from PUNTOS_VEND_REDENCION where PTVR_ID = ?"), {id}).toString().trimmed(),
                  QString::fromLatin1(c.numero));
        EXPECT_EQ(value(QStringLiteral("select PTVR_VEND from PUNTOS_VEND_REDENCION where PTVR_ID = ?"), {id}).toInt(), 1);
        EXPECT_EQ(value(QStringLiteral("select PTVR_PREMIO from PUNTOS_VEND_REDENCION where PTVR_ID = ?"), {id}).toString().trimmed(),
                  QStringLiteral("CAMISETA"));
        EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select PTVR_PUNTOS from PUNTOS_VEND_REDENCION where PTVR_ID = ?"), {id})),
                  db::Decimal::fromScaled(1250, 2));
        EXPECT_EQ(vouchers(id), 0);
        EXPECT_EQ(impreso_, QString::number(id));
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    }
}

// The seller's search lists by the seller's name, annuls (a non-administrator's F3 on the annulled one
// does nothing) and the administrator deletes; its consultation shows the redemption and prints it.
TEST_F(RedencionVendedorTest, TheSellersSearchAnnulsAndItsConsultationPrints)
{
    const int id = value(QStringLiteral("execute procedure CAMBIE_ID_REDPTOSV")).toInt();
    exec(QStringLiteral("insert into PUNTOS_VEND_REDENCION (PTVR_ID, PTVR_NUMERO, PTVR_FECHA, PTVR_VEND, PTVR_PREMIO, PTVR_PUNTOS, "
                        "PTVR_ANULADO) values (?, '000900', ?, 1, 'GORRA', 7.5, 'N')"),
         {id, QDate(2026, 12, 12)});
    const QString vendedor = value(QStringLiteral("select VEND_NOMBRE from VENDEDORES where VEND_COD = 1")).toString().trimmed();

    ter.id_redencion = QString::number(id);
    QPointer<Tfconsrediptosv> c = abra_pantalla<Tfconsrediptosv>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->CbVendedor->currentText(), vendedor);
    EXPECT_EQ(c->EdPremio->text(), QStringLiteral("GORRA"));
    EXPECT_EQ(c->EdPuntos->text(), QStringLiteral("7.50"));
    EXPECT_FALSE(c->BtContabilidad && c->BtContabilidad->isVisible());
    Registro impresion(QStringLiteral("Tfimpredencionv"), [this] { impreso_ = ter.id_redencion; });
    CierreVentanas cierre(QStringLiteral("Tfimpredencionv"));
    tecla(c, Qt::Key_F2);
    QApplication::processEvents();
    cierre.detenga();
    EXPECT_EQ(impreso_, QString::number(id));

    QPointer<Tfbuscredencionv> b = muestre<Tfbuscredencionv>();
    ASSERT_TRUE(b);
    digite(b->EdBuscar, vendedor.left(4));
    ASSERT_TRUE(b->ubique(id));
    dialogs.setDefaultAnswer(ui::Answer::Yes);
    b->GrDocumentos->setFocus();
    tecla(Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_EQ(value(QStringLiteral("select PTVR_ANULADO from PUNTOS_VEND_REDENCION where PTVR_ID = ?"), {id}).toString(), QStringLiteral("S"));
    exec(QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('ADMIN', "
                        "'FACTURACION', 13, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"));
    dm.usuario_administrador = false;
    dialogs.clear();
    ASSERT_TRUE(b->ubique(id));
    b->GrDocumentos->setFocus();
    tecla(Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_VEND_REDENCION where PTVR_ID = ?"), {id}), 1);
    dm.usuario_administrador = true;
    ASSERT_TRUE(b->ubique(id));
    b->GrDocumentos->setFocus();
    tecla(Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_VEND_REDENCION where PTVR_ID = ?"), {id}), 0);
}

}  // namespace
