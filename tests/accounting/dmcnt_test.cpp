// The accounting data module: the account checks with their messages and the offer to create a
// missing account, the names of accounts, the working period and the dates composed in it, and the
// voucher number checks.

#include "fixture.h"

#include "shell/pantallas.h"

#include <QLineEdit>

namespace {

using ModuloContable = ContabilidadTest;

TEST_F(ModuloContable, ElPeriodoSeLlamaPorSuNombre)
{
    // The names are indexed from 1 while periodo_contable counts from 0, so period 0 is named by
    // entry 1 and the adjustments period, 12, by entry 13.
    EXPECT_EQ(cnt.meses_contables[1], QStringLiteral("Enero"));
    EXPECT_EQ(cnt.meses_contables[12], QStringLiteral("Diciembre"));
    EXPECT_EQ(cnt.meses_contables[13], QStringLiteral("Ajustes"));
    EXPECT_EQ(cnt.meses_contables[14], QStringLiteral("Cierre"));
}

TEST_F(ModuloContable, LaValidacionDeCuentaMuestraElMensajeDeCadaRespuesta)
{
    struct Caso {
        const char *cuenta;
        bool niif;
        bool valida;
        // Null means the code must pass without opening any dialog.
        const char *mensaje;
    };
    // The two charts are checked separately, each with its own wording. A code with a wrong
    // character gets the same message as one of wrong length: 1435a5 has six characters, as 143505
    // does, yet is reported as incomplete or too long.
    const Caso casos[] = {
        {"110505", false, true, nullptr},
        {"110", false, false, "El código de cuenta está incompleto o demasiado largo."},
        {"11", false, false, "La cuenta es de nivel inferior al mínimo afectable."},
        {"1105", false, false, "La cuenta indicada tiene auxiliares definidos."},
        {"143505", true, true, nullptr},
        {"1435a5", true, false, "El código de cuenta NIIF está incompleto o demasiado largo."},
        {"1", true, false, "La cuenta NIIF es de nivel inferior al mínimo afectable."},
        {"1435", true, false, "La cuenta NIIF indicada tiene auxiliares definidos."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cuenta);
        // Without this, messages from the previous case would still be in infos() and the
        // comparison of the whole list would fail.
        dialogs.clear();
        const QString codigo = QString::fromLatin1(c.cuenta);
        EXPECT_EQ(c.niif ? cnt.valide_cuenta_niif(codigo) : cnt.valide_cuenta(codigo), c.valida);
        if (c.mensaje)
            EXPECT_EQ(infos(), QStringList{QString::fromUtf8(c.mensaje)});
        else
            EXPECT_TRUE(dialogs.calls().isEmpty());
    }
}

TEST_F(ModuloContable, UnaCuentaQueNoExisteSePuedeCrear)
{
    // Answered No: refused.
    dialogs.expectQuestion(ui::Answer::No);
    // The refusal comes from the answer alone: 119999 is well formed and at a postable level, so
    // it reaches the question instead of an information message.
    EXPECT_FALSE(cnt.valide_cuenta(QStringLiteral("119999")));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("La cuenta especificada no existe. Desea Crearla?"));
    dialogs.expectQuestion(ui::Answer::No);
    EXPECT_FALSE(cnt.valide_cuenta_niif(QStringLiteral("119999")));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("La cuenta NIIF especificada no existe. Desea Crearla?"));

    // Answered Yes: the new-account screen opens with the code, and the answer is true at once.
    QString codigoRecibido;
    // The stub plays the part of the real screen: it takes the code from cuenta_seleccionada, the
    // field through which the module hands it over, and empties it. It inserts no account.
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfnvacuenta"), [&](QWidget *padre) {
        codigoRecibido = fdmcnt->cuenta_seleccionada;
        fdmcnt->cuenta_seleccionada.clear();
        return new QWidget(padre);
    });
    dialogs.expectQuestion(ui::Answer::Yes);
    // True here does not mean that the account exists, since the stub created nothing; it means
    // only that the screen could be opened.
    EXPECT_TRUE(cnt.valide_cuenta(QStringLiteral("119999")));
    EXPECT_EQ(codigoRecibido, QStringLiteral("119999"));
    // The registered function captures a local variable by reference, so it must be gone before
    // this test ends.
    RegistroPantallas::instancia().quitar(QStringLiteral("Tfnvacuenta"));
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();

    // Without the screen in the program, Yes cannot create it: the code is refused. (Other tests of
    // this binary register the real screens.)
    RegistroPantallas::instancia().quitar(QStringLiteral("Tfnvacuentaniif"));
    dialogs.expectQuestion(ui::Answer::Yes);
    EXPECT_FALSE(cnt.valide_cuenta_niif(QStringLiteral("119999")));
    // The code must not stay behind after a failed opening, or the next screen to read this field
    // could pick it up.
    EXPECT_TRUE(cnt.cuenta_seleccionada.isEmpty());
}

TEST_F(ModuloContable, ElNombreDeUnaCuentaInactivaNoSeDa)
{
    QString nombre;
    cnt.nom_cuenta(QStringLiteral("110505"), nombre);
    EXPECT_EQ(nombre, QStringLiteral("CAJA GENERAL"));
    // The flag has three cases to cover: its initial value, null and 'N'. Only 'N' withholds the
    // name.
    exec(QStringLiteral("update CUENTAS set CUEN_ACTIVA = null where CUEN_COD = '110505'"));
    cnt.nom_cuenta(QStringLiteral("110505"), nombre);
    EXPECT_EQ(nombre, QStringLiteral("CAJA GENERAL"));   // an empty flag counts as active
    exec(QStringLiteral("update CUENTAS set CUEN_ACTIVA = 'N' where CUEN_COD = '110505'"));
    cnt.nom_cuenta(QStringLiteral("110505"), nombre);
    // nombre still held CAJA GENERAL from the call before, so this also proves that the output is
    // emptied and not just left alone.
    EXPECT_TRUE(nombre.isEmpty());
    EXPECT_EQ(infos(), QStringList{QStringLiteral("La cuenta 110505 está inactiva.")});
    // Each chart keeps its own active flag, so the NIIF account is switched off in its own table.
    exec(QStringLiteral("update CUENTAS_NIIF set CUEN_ACTIVA = 'N' where CUEN_COD = '143505'"));
    cnt.nom_cuenta_niif(QStringLiteral("143505"), nombre);
    EXPECT_TRUE(nombre.isEmpty());
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("La cuenta NIIF 143505 está inactiva."));
    cnt.nom_cuenta_niif(QStringLiteral("220505"), nombre);
    EXPECT_EQ(nombre, QStringLiteral("PROVEEDORES NACIONALES"));
    cnt.nom_cuenta(QStringLiteral("999999"), nombre);
    EXPECT_TRUE(nombre.isEmpty());
    // A code with a quote is a value like any other.
    cnt.nom_cuenta(QStringLiteral("11' or '1'='1"), nombre);
    // If the code were pasted into the SQL text, its condition would be true for other rows and a
    // name could come back.
    EXPECT_TRUE(nombre.isEmpty());
}

TEST_F(ModuloContable, LaFechaDelPeriodoSeLimitaAlUltimoDiaDelCalendario)
{
    struct Caso {
        const char *ano;
        int periodo, dia;
        const char *fecha;
        bool pita;
    };
    // Periods are zero-based, so period 3 gives month 04 and day 31 drops to 30 with a beep.
    // Period 12 gives month 13, which is no calendar month, and keeps day 31.
    const Caso casos[] = {
        {"2016", 3, 31, "20160430", true},    // April has 30 days
        {"2016", 0, 5, "20160105", false},
        {"2016", 1, 29, "20160229", false},   // leap year
        {"2015", 1, 29, "20150228", true},
        {"2000", 1, 29, "20000229", false},   // divisible by 400
        {"2100", 1, 29, "21000228", true},    // a century that is not a leap year
        {"2016", 11, 31, "20161231", false},
        {"2016", 12, 31, "20161331", false},  // adjustments period
        {"2016", 8, 12, "20160912", false},
        {"2016", 10, 31, "20161130", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(QString::fromLatin1(c.ano)).arg(c.periodo).arg(c.dia).toStdString());
        cnt.ano_contable = QString::fromLatin1(c.ano);
        cnt.periodo_contable = c.periodo;
        // The beep counter is cumulative, so each case compares the difference across one call.
        const int antes = cnt.pitidos();
        QString fecha;
        cnt.compone_fecha(c.dia, fecha);
        EXPECT_EQ(fecha, QString::fromLatin1(c.fecha));
        EXPECT_EQ(cnt.pitidos() - antes, c.pita ? 1 : 0);
        cnt.compone_fecha_admin(c.dia, fecha);
        const QString compacta = QString::fromLatin1(c.fecha);
        // The second form has the same limited day with slashes: 20160430 becomes 2016/04/30.
        EXPECT_EQ(fecha, compacta.left(4) + u'/' + compacta.mid(4, 2) + u'/' + compacta.mid(6));
    }
    // February of a year that is not a number cannot be composed.
    cnt.ano_contable = QStringLiteral("20a6");
    cnt.periodo_contable = 1;
    QString fecha;
    // February's length depends on the year, so the year has to be read as a number before the day
    // can be limited.
    EXPECT_THROW(cnt.compone_fecha(3, fecha), std::invalid_argument);
}

TEST_F(ModuloContable, ElPeriodoAvanzaYRetrocedeHastaElInicioDeLaContabilidad)
{
    setConfig("CONTABILIDAD", "GENERAL", "AÑO DE INICIO", QStringLiteral("2016"));
    // The setting counts months from 1, unlike periodo_contable: 3 here is period 2.
    setConfig("CONTABILIDAD", "GENERAL", "MES DE INICIO", QStringLiteral("3"));
    cnt.ano_contable = QStringLiteral("2015");
    cnt.periodo_contable = 12;
    cnt.mes_mas();
    EXPECT_EQ(cnt.ano_contable, QStringLiteral("2016"));
    EXPECT_EQ(cnt.periodo_contable, 0);
    cnt.ano_contable = QStringLiteral("2017");
    // The period is still 0 from the step forward, so going back crosses into the previous year
    // and lands on its adjustments period, 12.
    cnt.mes_menos();
    EXPECT_EQ(cnt.ano_contable, QStringLiteral("2016"));
    EXPECT_EQ(cnt.periodo_contable, 12);
    // In the start year the period stops at the start month (March, period 2).
    cnt.periodo_contable = 3;
    cnt.mes_menos();
    EXPECT_EQ(cnt.periodo_contable, 2);
    const int pitidos = cnt.pitidos();
    cnt.mes_menos();
    EXPECT_EQ(cnt.periodo_contable, 2);
    // At the limit the period stays put and the refusal is signalled by one beep.
    EXPECT_EQ(cnt.pitidos(), pitidos + 1);
    // Moving the period also stores it in the user's row, so the value survives the session.
    EXPECT_EQ(value(QStringLiteral("select USER_PERCNT from USUARIO where USER_COD = 'ADMIN'")).toInt(), 2);
}

TEST_F(ModuloContable, ElNumeroDeComprobanteSeBuscaCompletoYSeCorreCuandoEstaTomado)
{
    exec(QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA) values "
                        "(45, 'CG', '0000', '000045', '20261201')"));
    exec(QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA) values "
                        "(10, 'CG', '0000', '000010', '20261201')"));
    // The short form 45 finds the stored 000045, so the number is padded with zeros to six digits
    // before the search.
    EXPECT_TRUE(cnt.existe_ComContable(QStringLiteral("CG"), QStringLiteral("0000"), QStringLiteral("45")));
    // This is the voucher's ENCO_CONSEC, not its padded number. A search that finds nothing
    // empties it, so an old id cannot be mistaken for a match.
    EXPECT_EQ(cnt.id_comprobante, QStringLiteral("45"));
    EXPECT_FALSE(cnt.existe_ComContable(QStringLiteral("CG"), QStringLiteral("0000"), QStringLiteral("46")));
    EXPECT_TRUE(cnt.id_comprobante.isEmpty());
    EXPECT_FALSE(cnt.existe_ComContable(QStringLiteral("CG"), QStringLiteral("0000"), QString()));

    QLineEdit campo;
    // The proposed number is taken: the series moves to the first free one.
    campo.setText(QStringLiteral("000010"));
    // The third argument is the number the program proposed. As the field still holds it, the user
    // typed nothing, and the clash is settled without a question: 000010 is taken, 000011 is free,
    // and both the field and the prefix's series move there.
    EXPECT_TRUE(cnt.valide_NumComConta(QStringLiteral("CG"), QStringLiteral("0000"), QStringLiteral("000010"), &campo));
    EXPECT_EQ(campo.text(), QStringLiteral("000011"));
    EXPECT_EQ(value(QStringLiteral("select PREF_NUMERO from PREFIJOS_CONTA where TICO_COD = 'CG' and PRCO_PREF = '0000'")).toString(),
              QStringLiteral("000011"));
    // A typed number that is taken: consult it, or refuse it.
    campo.setText(QStringLiteral("000045"));
    dialogs.expectQuestion(ui::Answer::Yes);
    // The field now differs from the proposal, 000011, so the number counts as typed and the user
    // is asked. Yes returns true with the id of the existing voucher set, which is how a caller
    // can tell consulting from a free number.
    EXPECT_TRUE(cnt.valide_NumComConta(QStringLiteral("CG"), QStringLiteral("0000"), QStringLiteral("000011"), &campo));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Comprobante 000045 previamente registrado. Consultar?"));
    EXPECT_EQ(cnt.id_comprobante, QStringLiteral("45"));
    dialogs.expectQuestion(ui::Answer::No);
    EXPECT_FALSE(cnt.valide_NumComConta(QStringLiteral("CG"), QStringLiteral("0000"), QStringLiteral("000011"), &campo));
    EXPECT_TRUE(cnt.id_comprobante.isEmpty());
    // A free number or an empty field passes.
    campo.setText(QStringLiteral("000050"));
    EXPECT_TRUE(cnt.valide_NumComConta(QStringLiteral("CG"), QStringLiteral("0000"), QStringLiteral("000011"), &campo));
    campo.clear();
    EXPECT_TRUE(cnt.valide_NumComConta(QStringLiteral("CG"), QStringLiteral("0000"), QStringLiteral("000011"), &campo));
}

TEST_F(ModuloContable, ElAnoDeAperturaNiifDebeSerUnAno)
{
    int ano = 0;
    EXPECT_TRUE(cnt.ano_apertura_niif(ano));
    EXPECT_EQ(ano, 2016);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    // Empty text, words and a two-digit number are all refused, each with exactly one error.
    for (const char *malo : {"", "dos mil", "16"}) {
        SCOPED_TRACE(malo);
        dialogs.clear();
        setConfig("CONTABILIDAD", "GENERAL", "AÑO BALANCE DE APERTURA NIIF", QString::fromLatin1(malo));
        EXPECT_FALSE(cnt.ano_apertura_niif(ano));
        EXPECT_EQ(dialogs.count(ui::RecordingDialogs::Kind::Error), 1);
    }
    dialogs.clear();
    // A deleted setting is a separate case from an empty one: its message names the setting that
    // was not found.
    borreConfig("CONTABILIDAD", "GENERAL", "AÑO BALANCE DE APERTURA NIIF");
    EXPECT_FALSE(cnt.ano_apertura_niif(ano));
    EXPECT_EQ(errors(), QStringList{QStringLiteral("No se encontró la configuración AÑO BALANCE DE APERTURA NIIF")});
}

}  // namespace
