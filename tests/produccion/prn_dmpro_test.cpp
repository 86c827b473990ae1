// The production data module: the production accounting interface chooser, the posting of the
// production documents (a posting procedure that is not there is reported, never a crash), the
// resource check by the company's action, and the work rows of the resource checks.

#include "support/empresa.h"
#include "support/modal.h"

#include "accounting/preginterfaz.h"
#include "production/dmpro.h"

#include "platform/db/database.h"
#include "platform/ui/datagrid.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace prn {

class PrnDmpro : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        pro = std::make_unique<Tfdmpro>();
    }
    void TearDown() override
    {
        pro.reset();
        CompanyTest::TearDown();
    }

    void interfaz(int id, int tipo, const char *pref, const char *nombre)
    {
        exec(QStringLiteral("insert into INTERFAZ_PRODUCCION (INPR_ID, TIDO_COD, PREF_PRE, INPR_NOMBRE) values (?, ?, ?, ?)"),
             {id, tipo, QString::fromLatin1(pref), QString::fromLatin1(nombre)});
    }

    // The standards of 100206: 10 machine minutes a unit on MQ-PRN, 4 labour minutes a unit of profile 9001.
    void estandares()
    {
        exec(QStringLiteral("delete from ARTICULOS_ACTIVOFIJO_PROD where ARTI_COD = '100206'"));
        exec(QStringLiteral("delete from ARTICULOS_PERFIL_PROD where ARTI_COD = '100206'"));
        exec(QStringLiteral("insert into MAQUINA_PRODUCCION (ACFJ_COD, PRMQ_DESCRIPCION, PRMQ_VRMINUTO) values ('MQ-PRN', 'MEZCLADORA', 200)"));
        exec(QStringLiteral("insert into PERFIL_PRODUCCION (PRRH_ID, PRRH_NOMBRE, PRRH_VRMINUTO) values (9001, 'OPERARIO DE MEZCLA', 80)"));
        exec(QStringLiteral("insert into ARTICULOS_ACTIVOFIJO_PROD (ARTI_COD, ACFJ_COD, APAF_MINUTOS) values ('100206', 'MQ-PRN', 10)"));
        exec(QStringLiteral("insert into ARTICULOS_PERFIL_PROD (ARTI_COD, PRRH_ID, APRH_MINUTOS) values ('100206', 9001, 4)"));
    }
    // An order of `cantidad` of 100206 set up on `montaje`, in state `estado`.
    void orden(int id, const char *cantidad, const QDate &montaje, const char *estado = "A", const char *anulado = "N")
    {
        exec(QStringLiteral("insert into PRODUCCION_ORDEN (PROR_ID, PREF_PRE, PROR_NUMERO, PROR_FECHA, ARTI_COD, PROR_CANT, "
                            "PROR_UNIDAD, PROR_FECMONTAJE, PROR_ESTADO, PROR_ANULADO) values (?, 'OPR', ?, ?, '100206', ?, 'UND', ?, ?, ?)"),
             {id, QStringLiteral("%1").arg(id, 6, 10, QChar(u'0')), QDate(2026, 12, 1), QVariant::fromValue(dec(cantidad)),
              montaje, QString::fromLatin1(estado), QString::fromLatin1(anulado)});
    }
    int filas_de(int uso)
    {
        return cuenta(QStringLiteral("select count(*) from PROD_PLANPROD_CONSOLIDADO where PRCOP_USO_CONSEC = ?"), {uso});
    }

    std::unique_ptr<Tfdmpro> pro;
};

TEST_F(PrnDmpro, TheModulesRecordSetsAndMonths)
{
    EXPECT_EQ(pro->meses.size(), 12);
    EXPECT_EQ(pro->meses.first(), QStringLiteral("01"));
    EXPECT_EQ(pro->meses.last(), QStringLiteral("12"));
    ASSERT_NE(pro->Tperfilprod, nullptr);
    exec(QStringLiteral("insert into PERFIL_PRODUCCION (PRRH_ID, PRRH_NOMBRE, PRRH_VRMINUTO) values (9007, 'EMPACADOR', 95)"));
    ASSERT_TRUE(pro->Tperfilprod->open());
    EXPECT_EQ(pro->Tperfilprod->recordCount(), cuenta(QStringLiteral("select count(*) from PERFIL_PRODUCCION")));
    EXPECT_TRUE(pro->Tperfilprod->locate(QStringLiteral("PRRH_ID"), 9007));
    EXPECT_EQ(pro->Tperfilprod->value(QStringLiteral("PRRH_NOMBRE")).toString(), QStringLiteral("EMPACADOR"));
    ASSERT_NE(pro->TProdsalida, nullptr);
    EXPECT_EQ(pro->TProdsalida->details().size(), 2);
    ASSERT_NE(pro->TArticalidad, nullptr);
}

TEST_F(PrnDmpro, TheInterfaceChooser)
{
    interfaz(1, 19, "OPR", "PRODUCCION GENERAL");
    interfaz(2, 19, "OPV", "PRODUCCION VENTAS");
    interfaz(3, 19, "OPV", "PRODUCCION EXPORTACION");
    interfaz(4, 20, "OPR", "ENTRADAS DE PRODUCTO");
    const QString ninguna = QStringLiteral("No se han definido interfaces para el documento. No podrá grabar hasta no definirla.");
    struct Caso {
        int tipo;
        const char *pref;
        bool elegir;
        int tecla;          // on the chooser; 0: no chooser
        int esperado;
        bool aviso;
    } casos[] = {
        {19, "XXX", true, 0, 0, true},     // none for the prefix
        {28, "OPR", true, 0, 0, true},     // none for the type
        {19, "OPR", false, 0, 0, false},   // not asked to choose
        {19, "OPR", true, 0, 1, false},    // one: its id
        {20, "OPR", true, 0, 4, false},
        {19, "OPV", false, 0, 0, false},
        {19, "OPV", true, Qt::Key_F2, 2, false},       // several: the chooser, the first row taken
        {19, "OPV", true, Qt::Key_Escape, 0, false},   // cancelled
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + c.pref + (c.elegir ? " elegir" : "") + " " + std::to_string(c.tecla));
        dialogs.clear();
        bool visto = false;
        if (c.tecla != 0)
            cuando_aparezca_modal<Tfpreginterfaz>([&visto, tecla = c.tecla](Tfpreginterfaz *d) {
                visto = true;
                EXPECT_EQ(d->GrInterfaces->model()->rowCount(), 2);
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key(tecla));
            });
        EXPECT_EQ(pro->abre_interfaz(c.tipo, QString::fromLatin1(c.pref), c.elegir), c.esperado);
        EXPECT_EQ(visto, c.tecla != 0);
        EXPECT_EQ(warnings(), c.aviso ? QStringList{ninguna} : QStringList{});
    }
}

// The posting of the documents made on an order comes with their own issue: until their procedures
// are there, a posting is reported through the error handler and answers 0, never a crash.
TEST_F(PrnDmpro, APostingWithoutItsProcedureIsReportedAndAnswersNothing)
{
    struct Caso {
        const char *procedimiento;
        std::function<int(Tfdmpro &)> contabilice;
    } casos[] = {
        {"CONTABIL_PRODUCCION", [](Tfdmpro &p) { return p.contabilice_produccion(1, 1); }},
        {"CONTABIL_PRODUCCION_ENT", [](Tfdmpro &p) { return p.contabilice_produccionEnt(1, 1); }},
        {"CONTABIL_PRODUCCION_SAL", [](Tfdmpro &p) { return p.contabilice_produccionSal(1, 1); }},
        {"CONTABIL_PRODUCCION_DEV", [](Tfdmpro &p) { return p.contabilice_produccionDev(1, 1); }},
    };
    int probados = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.procedimiento);
        if (cuenta(QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = ?"),
                   {QString::fromLatin1(c.procedimiento)}) > 0)
            continue;   // the procedure is there: its own tests post with it
        ++probados;
        dialogs.clear();
        dm.mostrar_contabilizacion = true;
        EXPECT_EQ(c.contabilice(*pro), 0);
        ASSERT_EQ(errors().size(), 1);
        EXPECT_TRUE(errors().at(0).startsWith(QStringLiteral("Se presento el siguiente error: "))) << errors().at(0).toStdString();
        EXPECT_FALSE(dm.mostrar_contabilizacion);
    }
    // Every document made on an order posts with its own procedure now (their tests post with them).
    EXPECT_EQ(probados, 0);
    // A type that is no production document posts nothing and says nothing.
    dialogs.clear();
    EXPECT_EQ(pro->contabilice(15, 1, 1), 0);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// December 2026 has 23 working days: 11040 minutes of each machine and profile. 100206 needs 10
// machine minutes and 4 labour minutes a unit.
TEST_F(PrnDmpro, TheResourceCheckByTheCompanysAction)
{
    estandares();
    const QDate dia(2026, 12, 15);
    // What the module answers for a quantity that fits, before any order takes time.
    const QList<db::Row> todas = dm.Velquor.select(
        QStringLiteral("select * from DISPONIBILIDAD_RECURSOS('100206', ?, 'UND', 100, 'N', null)"), {dia});
    ASSERT_EQ(todas.size(), 2);
    EXPECT_EQ(todas[0].text(QStringLiteral("TIPOREC2")), QStringLiteral("M"));
    EXPECT_EQ(todas[0].text(QStringLiteral("CODACTFIJO2")), QStringLiteral("MQ-PRN"));
    EXPECT_EQ(todas[0].text(QStringLiteral("NOMACTFIJO")), QStringLiteral("MEZCLADORA"));
    EXPECT_EQ(db::toDecimalOrZero(todas[0].value(QStringLiteral("CANTACTFIJO2"))), dec("1000"));
    EXPECT_EQ(db::toDecimalOrZero(todas[0].value(QStringLiteral("ACTDISPHORASMES"))), dec("184"));
    EXPECT_EQ(todas[0].text(QStringLiteral("DISPONIBLE")), QStringLiteral("S"));
    EXPECT_EQ(todas[1].text(QStringLiteral("TIPOREC2")), QStringLiteral("P"));
    EXPECT_EQ(todas[1].text(QStringLiteral("CODRECHUM2")), QStringLiteral("9001"));
    EXPECT_EQ(db::toDecimalOrZero(todas[1].value(QStringLiteral("CANTRECHUM2"))), dec("400"));
    EXPECT_EQ(todas[1].text(QStringLiteral("DISPONIBLE")), QStringLiteral("S"));

    const QString aviso = QStringLiteral("El artículo 100206 No cuenta con los recursos sufientes para ser programado ");
    struct Caso {
        QString accion;
        const char *cantidad;
        bool grilla;
        bool esperado;
        QString linea;      // on the status line
        QString mensaje;    // in a message box
    } casos[] = {
        // 1100 units need 11000 machine minutes of the 11040: they fit.
        {QStringLiteral("PROHIBIR"), "1100", false, true, {}, {}},
        // 1105 need 11050: short.
        {QStringLiteral("AVISAR"), "1105", false, true, QStringLiteral("Advertencia: ") + aviso, {}},
        {QStringLiteral("AVISAR"), "1105", true, true, QStringLiteral("Advertencia: ") + aviso, {}},
        {QStringLiteral("AVISARG"), "1105", false, true, {}, aviso},
        {QStringLiteral("PROHIBIR"), "1105", false, false, {}, aviso},
        {QStringLiteral("PROHIBIR"), "1105", true, false, {}, aviso + QStringLiteral("en la fecha 2026/12/15")},
        {QString(), "1105", false, true, {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.accion.toStdString() + " " + c.cantidad + (c.grilla ? " grilla" : ""));
        setConfig("PRODUCCION", "DOCUMENTOS", "ACCION A TOMAR SI EL RECURSO ES INSUFICIENTE", c.accion);
        dialogs.clear();
        linea.showText(QString());
        const db::Decimal cantidad = dec(c.cantidad);
        const bool r = c.grilla ? pro->recurso_insuficiente_grilla(QStringLiteral("100206"), QStringLiteral("UND"), cantidad, dia)
                                : pro->recurso_insuficiente(QStringLiteral("100206"), QStringLiteral("UND"), cantidad, dia);
        EXPECT_EQ(r, c.esperado);
        EXPECT_EQ(warning(), c.linea);
        EXPECT_EQ(warnings(), c.mensaje.isEmpty() ? QStringList{} : QStringList{c.mensaje});
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    }

    // The time of the active orders of the month counts; closed, annulled, other months' and drafts do not.
    setConfig("PRODUCCION", "DOCUMENTOS", "ACCION A TOMAR SI EL RECURSO ES INSUFICIENTE", QStringLiteral("PROHIBIR"));
    orden(801, "500", QDate(2026, 12, 3), "C");
    orden(802, "500", QDate(2026, 12, 4), "A", "S");
    orden(803, "500", QDate(2027, 1, 4));
    orden(-804, "500", QDate(2026, 12, 4));
    dialogs.clear();
    EXPECT_TRUE(pro->recurso_insuficiente(QStringLiteral("100206"), QStringLiteral("UND"), dec("1100"), dia));
    orden(805, "5", QDate(2026, 12, 2));
    EXPECT_FALSE(pro->recurso_insuficiente(QStringLiteral("100206"), QStringLiteral("UND"), dec("1100"), dia));
    ASSERT_EQ(pro->CValdisponrec.size(), 1);
    EXPECT_EQ(pro->CValdisponrec[0].text(QStringLiteral("CODACTFIJO2")), QStringLiteral("MQ-PRN"));
    EXPECT_EQ(db::toDecimalOrZero(pro->CValdisponrec[0].value(QStringLiteral("CONSACTFIJOMES"))), dec("50"));
    // Another month of 23 working days is free again.
    EXPECT_TRUE(pro->recurso_insuficiente(QStringLiteral("100206"), QStringLiteral("UND"), dec("1100"), QDate(2027, 3, 10)));

    // Nothing to check: false, nothing said. An item without standards: it goes on.
    dialogs.clear();
    EXPECT_FALSE(pro->recurso_insuficiente(QString(), QStringLiteral("UND"), dec("1"), dia));
    EXPECT_FALSE(pro->recurso_insuficiente_grilla(QStringLiteral("100206"), QStringLiteral("UND"), dec("1"), QDate()));
    EXPECT_TRUE(pro->recurso_insuficiente(QStringLiteral("100101"), QStringLiteral("UND"), dec("99999"), dia));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// Each check writes its needs under a work number of its own; the next check of the same kind takes
// them away, the other kind's stay, and the module's end removes both.
TEST_F(PrnDmpro, TheWorkRowsOfTheChecksAreCleaned)
{
    estandares();
    const QDate dia(2026, 12, 15);
    EXPECT_EQ(pro->uso_recurso, 0);
    ASSERT_TRUE(pro->recurso_insuficiente(QStringLiteral("100206"), QStringLiteral("UND"), dec("10"), dia));
    const int primero = pro->uso_recurso;
    ASSERT_NE(primero, 0);
    EXPECT_EQ(filas_de(primero), 2);
    ASSERT_TRUE(pro->recurso_insuficiente_grilla(QStringLiteral("100206"), QStringLiteral("UND"), dec("10"), dia));
    const int grilla = pro->uso_recurso_grilla;
    ASSERT_NE(grilla, 0);
    EXPECT_NE(grilla, primero);
    EXPECT_EQ(filas_de(grilla), 2);
    EXPECT_EQ(filas_de(primero), 2);
    ASSERT_TRUE(pro->recurso_insuficiente(QStringLiteral("100206"), QStringLiteral("UND"), dec("20"), dia));
    const int segundo = pro->uso_recurso;
    EXPECT_NE(segundo, primero);
    EXPECT_EQ(filas_de(primero), 0);
    EXPECT_EQ(filas_de(segundo), 2);
    EXPECT_EQ(filas_de(grilla), 2);
    EXPECT_EQ(value(QStringLiteral("select PRCOP_MINUTOS from PROD_PLANPROD_CONSOLIDADO where PRCOP_USO_CONSEC = ? "
                                   "and PRCOP_TIPOREC = 'M'"),
                    {segundo})
                  .toString()
                  .toDouble(),
              200.0);
    pro.reset();
    EXPECT_EQ(filas_de(segundo), 0);
    EXPECT_EQ(filas_de(grilla), 0);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

}  // namespace prn
