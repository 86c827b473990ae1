// What a program stopped between a document's save and its voucher left, finished by the next start:
// for every kind of document the program registers that posts, one stored document of the demo is
// put back in that state (its voucher removed, its pending mark written as the save writes it), and
// the next login posts each one once, in both books, naming the document in what it says.

#include "programa.h"

#include "accounting/contabilizacion.h"
#include "documents/definicion.h"
#include "platform/ui/recordingdialogs.h"
#include "support/location.h"
#include "support/programatest.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

class PendientesInicioTest : public ProgramaTest {
protected:
    QVariant valor(const QString &sql, const QVariantList &params = {}) const { return loc.value(loc.companyPath(), sql, params); }
    int cuenta(const QString &sql, const QVariantList &params = {}) const { return valor(sql, params).toInt(); }
    void exec(const QString &sql, const QVariantList &params = {}) const { loc.exec(loc.companyPath(), sql, params); }

    // The interface table of a posting module, with its id column.
    static bool tabla_interfaz(ModuloInterfaz modulo, QString &tabla, QString &id)
    {
        switch (modulo) {
        case ModuloInterfaz::Inventario: tabla = QStringLiteral("INTERFAZ_INVENTARIO"); id = QStringLiteral("ININ_ID"); return true;
        case ModuloInterfaz::Produccion: tabla = QStringLiteral("INTERFAZ_PRODUCCION"); id = QStringLiteral("INPR_ID"); return true;
        case ModuloInterfaz::Caja: tabla = QStringLiteral("INTERFAZ_CAJA"); id = QStringLiteral("INCJ_ID"); return true;
        case ModuloInterfaz::Ventas: tabla = QStringLiteral("INTERFAZ_VENTAS"); id = QStringLiteral("INVE_ID"); return true;
        default: return false;
        }
    }

    struct Pendiente {
        int tipo = 0;
        int id = 0;
        QString nombre;    // prefix and number, as the message names it
        int lineas = 0;    // the voucher's lines, local book
        int lineas_niif = 0;
    };

    int vouchers(int tipo, int id) const
    {
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ? and ENCO_IDREF = ?"), {tipo, id});
    }
    int lineas(const char *tabla, int tipo, int id) const
    {
        return cuenta(QStringLiteral("select count(*) from %1 d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC "
                                     "where e.ENCO_TIPOREF = ? and e.ENCO_IDREF = ?")
                          .arg(QString::fromLatin1(tabla)),
                      {tipo, id});
    }
};

TEST_F(PendientesInicioTest, EveryKindsPendingPostingIsPostedOnceAtTheNextStart)
{
    // The first start registers every area's kinds, as the program does.
    login();
    if (HasFailure())
        return;
    // The demo leaves its cash receipts to be posted (its cash accounts stay without movements, which
    // keeps their flags open to the chart's screens): its first receipt is posted here as its save
    // posts it, in both books.
    {
        const QStringList r = loc.rows(loc.companyPath(), QStringLiteral(
            "execute block returns (ERROR integer, IDC integer) as declare NIIF integer; begin "
            "select ERROR, IDC_SALIDA from CONTABILICE_CAJA(61, 1, 1, 'N', 0) into :ERROR, :IDC; "
            "select ERROR from CONTABILICE_CAJA(61, 1, 1, 'S', :IDC) into :NIIF; "
            "ERROR = ERROR + NIIF; suspend; end"));
        ASSERT_EQ(r.size(), 1);
        const QStringList campos = r.first().split(u'|');
        ASSERT_EQ(campos.value(0).toInt(), 0) << r.first().toStdString();
        exec(QStringLiteral("execute procedure CONTABILIZA_PENDIENTE(?)"), {campos.value(1).toInt()});
    }
    QList<Pendiente> pendientes;
    QStringList sin_documento;
    for (const documentos::Definicion *def : documentos::definiciones()) {
        // A kind only consulted here is never saved by the program, so never marked pending by it: its
        // consultation's F11 posts it (tests/documentos/consfactventa_test.cpp).
        if (!def->contable.procedimiento || def->solo_consulta)
            continue;
        SCOPED_TRACE(def->tabla.toStdString());
        Pendiente p;
        p.tipo = def->tipo;
        p.id = cuenta(QStringLiteral("select max(ENCO_IDREF) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ? and ENCO_IDREF <> 0"), {p.tipo});
        if (p.id == 0) {
            sin_documento << def->tabla;
            continue;
        }
        const QStringList cab = loc.rows(loc.companyPath(),
                                         QStringLiteral("select %1, %2, %3 from %4 where %5 = ?")
                                             .arg(def->cab.prefijo, def->cab.numero, def->cab.fecha, def->tabla, def->cab.id),
                                         {p.id}, true);
        ASSERT_EQ(cab.size(), 1);
        const QStringList campos = cab.first().split(u'|');
        p.nombre = campos.value(0) + u' ' + campos.value(1);
        QString tabla, columna;
        ASSERT_TRUE(tabla_interfaz(def->interfaz, tabla, columna)) << "a posting module the test does not know";
        const int interfaz = cuenta(QStringLiteral("select first 1 %1 from %2 where TIDO_COD = ? and PREF_PRE = ? order by 1").arg(columna, tabla),
                                    {p.tipo, campos.value(0)});
        ASSERT_GT(interfaz, 0) << "no interface for the demo's document";
        p.lineas = lineas("COMPROBANTE_DETALLE", p.tipo, p.id);
        p.lineas_niif = lineas("COMPROBANTE_DETALLE_NIIF", p.tipo, p.id);
        ASSERT_GT(p.lineas, 0);
        // The state a stop right after the save's commit leaves: no voucher, the mark of its user.
        exec(QStringLiteral("execute procedure ANULE_CONTABILIZACION(?, ?)"), {p.tipo, p.id});
        exec(QStringLiteral("execute procedure MARQUE_PENDIENTE_CONTABLE(?, ?, ?, ?)"), {p.tipo, p.id, interfaz, campos.value(2)});
        exec(QStringLiteral("update CONTABILIZACION_PENDIENTE set COPE_USUARIO = 'ADMIN' where COPE_TIPODOC = ? and COPE_IDDOC = ?"),
             {p.tipo, p.id});
        ASSERT_EQ(vouchers(p.tipo, p.id), 0);
        pendientes << p;
    }
    EXPECT_TRUE(sin_documento.isEmpty()) << "kinds that post with no posted document in the demo to try: "
                                         << sin_documento.join(u' ').toStdString();
    // Every kind of document the demo has vouchers of is one the program posts (types of 100 and up are
    // the asset rows', posted by their own trigger).
    for (const QString &tipo : loc.rows(loc.companyPath(), QStringLiteral("select distinct ENCO_TIPOREF from COMPROBANTE_ENCABEZADO "
                                                                          "where ENCO_IDREF <> 0 and ENCO_TIPOREF < 100"))) {
        const documentos::Definicion *def = documentos::definicion(tipo.toInt());
        EXPECT_TRUE(def && def->contable.procedimiento) << "documents of type " << tipo.toStdString()
                                                        << " are posted, but the program registers no kind that posts them";
    }
    ASSERT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE")), pendientes.size());

    // The next start posts each one, once.
    programa.reset();
    dialogs.clear();
    ASSERT_TRUE(start(parametros())->inicio_correcto());
    for (const Pendiente &p : std::as_const(pendientes)) {
        SCOPED_TRACE(QStringLiteral("type %1 id %2").arg(p.tipo).arg(p.id).toStdString());
        EXPECT_EQ(vouchers(p.tipo, p.id), 1);
        EXPECT_EQ(lineas("COMPROBANTE_DETALLE", p.tipo, p.id), p.lineas);
        EXPECT_EQ(lineas("COMPROBANTE_DETALLE_NIIF", p.tipo, p.id), p.lineas_niif);
    }
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE")), 0);
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();

    // A third start has nothing left: no voucher twice.
    programa.reset();
    login();
    for (const Pendiente &p : std::as_const(pendientes))
        EXPECT_EQ(vouchers(p.tipo, p.id), 1);
}

TEST_F(PendientesInicioTest, APendingPostingThatFindsErrorsNamesItsDocumentAndKeepsItsMark)
{
    login();
    if (HasFailure())
        return;
    const documentos::Definicion *def = documentos::definicion(12);
    ASSERT_TRUE(def);
    const int id = cuenta(QStringLiteral("select max(ENCO_IDREF) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 12 and ENCO_IDREF <> 0"));
    ASSERT_GT(id, 0);
    const QStringList cab = loc.rows(loc.companyPath(),
                                     QStringLiteral("select %1, %2, %3 from %4 where %5 = ?")
                                         .arg(def->cab.prefijo, def->cab.numero, def->cab.fecha, def->tabla, def->cab.id),
                                     {id}, true);
    ASSERT_EQ(cab.size(), 1);
    const QStringList campos = cab.first().split(u'|');
    exec(QStringLiteral("execute procedure ANULE_CONTABILIZACION(12, ?)"), {id});
    // An interface that no longer exists: the posting finds errors.
    exec(QStringLiteral("execute procedure MARQUE_PENDIENTE_CONTABLE(12, ?, -77, ?)"), {id, campos.value(2)});
    exec(QStringLiteral("update CONTABILIZACION_PENDIENTE set COPE_USUARIO = 'ADMIN'"));

    programa.reset();
    dialogs.clear();
    ASSERT_TRUE(start(parametros())->inicio_correcto());
    const QStringList textos = dialogs.texts(ui::RecordingDialogs::Kind::Information) + errorTexts();
    const QString nombre = campos.value(0) + u' ' + campos.value(1);
    bool nombrado = false;
    for (const QString &t : textos)
        nombrado = nombrado || (t.contains(QStringLiteral("Se presentaron los siguientes errores en la contabilización")) && t.contains(nombre));
    EXPECT_TRUE(nombrado) << textos.join(" | ").toStdString();
    EXPECT_EQ(vouchers(12, id), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 12 and COPE_IDDOC = ?"), {id}), 1);
}

}  // namespace
