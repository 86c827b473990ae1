#pragma once

// What the accounting tests stand on: a fresh copy of the demo company (charts of accounts, centres,
// voucher prefixes and inventory interfaces), the main and accounting data modules connected to it,
// the recording dialogs and a fixed clock; helpers that write stock ledger rows the way the stock
// documents leave them, and the posting procedures of a test document built on the posting engine
// of the database (docs/contabilidad.md) as every document's own procedures are.

#include "accounting/contabilizacion.h"
#include "accounting/dmcnt.h"
#include "accounting/pantallas_contabilidad.h"
#include "items/dmart.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "platform/ui/statusline.h"
#include "shell/dm.h"
#include "support/decimal_texto.h"
#include "support/location.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>


// The test document: a stock entry (type 11) whose lines are already in the stock ledger; its posting
// procedures read its prefix, number, date and third party from PRUEBA_DOCUMENTO and hand the rest to
// CONTABILICE_INVENTARIO, exactly as the posting procedure of a stock document does.
inline const DocumentoContable kEntradaPrueba{11, "CONTABIL_PRUEBA", true};

class ContabilidadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::setDialogs(&dialogs);
        db::Clock::fix(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.modulo_actual = QStringLiteral("INVENTARIO");
        dm.usuario_administrador = true;
        dm.duracion_busquedas = 2000;
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
        dm.Velquor.open();
        dm.setStatusLine(&linea);
        admin.params().database = loc.companyPath();
        admin.params().user = QStringLiteral("SYSDBA");
        admin.open();
        dm.cargue_configuracion();
        ASSERT_EQ(fdm, &dm);
        ASSERT_EQ(fdmcnt, &cnt);
    }
    void TearDown() override
    {
        dm.setStatusLine(nullptr);
        db::Clock::fix({});
        ui::setDialogs(nullptr);
    }

    void setConfig(const char *modulo, const char *categoria, const char *propiedad, const QString &valor)
    {
        exec(QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) "
                            "values (?, ?, ?, ?) matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"),
             {QString::fromUtf8(modulo), QString::fromUtf8(categoria), QString::fromUtf8(propiedad), valor});
        dm.cargue_configuracion();
    }
    void borreConfig(const char *modulo, const char *categoria, const char *propiedad)
    {
        exec(QStringLiteral("delete from CONFIGURACION where CONF_MODULO = ? and CONF_CATEGORIA = ? and CONF_PROPIEDAD = ?"),
             {QString::fromUtf8(modulo), QString::fromUtf8(categoria), QString::fromUtf8(propiedad)});
        dm.cargue_configuracion();
    }

    void exec(const QString &sql, const QVariantList &params = {}) { admin.execute(sql, params); }
    QVariant value(const QString &sql, const QVariantList &params = {}) { return admin.selectValue(sql, params); }
    int cuenta(const QString &sql, const QVariantList &params = {}) { return value(sql, params).toInt(); }

    // The posting procedures of the test document (created once per test database).
    void creeDocumentoPrueba()
    {
        exec(QStringLiteral("recreate table PRUEBA_DOCUMENTO (ID integer not null primary key, PREFIJO varchar(4), "
                            "NUMERO varchar(8), FECHA date, NIT varchar(20), IVA numeric(15,2) default 0, "
                            "CONSUMO numeric(15,2) default 0)"));
        admin.runScript(QStringLiteral(
            "set term ^ ;\n"
            "create or alter procedure CONTABIL_PRUEBA (IDDOC integer, IDINTER integer)\n"
            "returns (ERROR integer, VER char(1), IDC integer) as\n"
            "declare PREF varchar(4); declare NUM varchar(8); declare F date; declare NIT varchar(20); declare IVA numeric(15,2);\n"
            "declare CONS numeric(15,2);\n"
            "begin\n"
            "  select PREFIJO, NUMERO, FECHA, NIT, IVA, CONSUMO from PRUEBA_DOCUMENTO where ID = :IDDOC\n"
            "    into :PREF, :NUM, :F, :NIT, :IVA, :CONS;\n"
            "  select ERROR, VER, IDC_SALIDA from CONTABILICE_INVENTARIO(11, :IDDOC, :IDINTER, 'N', 0, :PREF, :NUM, :F, :NIT,\n"
            "    'Entrada ' || :PREF || '-' || :NUM, :IVA, :CONS) into :ERROR, :VER, :IDC;\n"
            "  suspend;\n"
            "end^\n"
            "create or alter procedure CONTABIL_PRUEBA_NIIF (IDDOC integer, IDINTER integer, IDC integer)\n"
            "returns (ERROR integer, VER char(1), IDC_SALIDA integer) as\n"
            "declare PREF varchar(4); declare NUM varchar(8); declare F date; declare NIT varchar(20); declare IVA numeric(15,2);\n"
            "declare CONS numeric(15,2);\n"
            "begin\n"
            "  select PREFIJO, NUMERO, FECHA, NIT, IVA, CONSUMO from PRUEBA_DOCUMENTO where ID = :IDDOC\n"
            "    into :PREF, :NUM, :F, :NIT, :IVA, :CONS;\n"
            "  select ERROR, VER, IDC_SALIDA from CONTABILICE_INVENTARIO(11, :IDDOC, :IDINTER, 'S', :IDC, :PREF, :NUM, :F, :NIT,\n"
            "    'Entrada ' || :PREF || '-' || :NUM, :IVA, :CONS) into :ERROR, :VER, :IDC_SALIDA;\n"
            "  suspend;\n"
            "end^\n"
            "create or alter procedure CONTABIL_NADA (IDDOC integer, IDINTER integer)\n"
            "returns (ERROR integer, VER char(1), IDC integer) as\n"
            "begin\n"
            "  if (IDDOC < 0) then suspend;\n"
            "end^\n"
            "set term ; ^\n"));
        exec(QStringLiteral("grant execute on procedure CONTABIL_PRUEBA to role VELQUOR_USUARIO"));
        exec(QStringLiteral("grant execute on procedure CONTABIL_PRUEBA_NIIF to role VELQUOR_USUARIO"));
        exec(QStringLiteral("grant execute on procedure CONTABIL_NADA to role VELQUOR_USUARIO"));
        exec(QStringLiteral("grant select on PRUEBA_DOCUMENTO to procedure CONTABIL_PRUEBA"));
        exec(QStringLiteral("grant select on PRUEBA_DOCUMENTO to procedure CONTABIL_PRUEBA_NIIF"));
        exec(QStringLiteral("grant execute on procedure CONTABILICE_INVENTARIO to procedure CONTABIL_PRUEBA"));
        exec(QStringLiteral("grant execute on procedure CONTABILICE_INVENTARIO to procedure CONTABIL_PRUEBA_NIIF"));
    }

    // An entry of `lineas` items of the demo (quantity and unit cost each) in warehouse 01, through the
    // stock ledger's own procedure.
    struct Linea {
        const char *articulo;
        const char *cantidad;
        const char *costo;
    };
    void entrada(int id, const QDate &fecha, const QString &nit, const QList<Linea> &lineas, const char *iva = "0",
                 const QString &prefijo = QStringLiteral("0000"))
    {
        exec(QStringLiteral("insert into PRUEBA_DOCUMENTO (ID, PREFIJO, NUMERO, FECHA, NIT, IVA) values (?, ?, ?, ?, ?, ?)"),
             {id, prefijo, QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')), fecha, nit.isEmpty() ? QVariant() : nit,
              QVariant::fromValue(dec(iva))});
        int item = 0;
        for (const Linea &l : lineas)
            exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO 11, ?, ?, ?, '01', '', null, ?, ?, ?, ?, ?, 'C'"),
                 {id, ++item, QString::fromLatin1(l.articulo), nit.isEmpty() ? QVariant() : nit, fecha,
                  QVariant::fromValue(dec(l.cantidad)), QVariant::fromValue(dec(l.costo)), QVariant::fromValue(dec(l.costo))});
    }

    // Debits and credits of the document's voucher in one book.
    struct Sumas {
        db::Decimal debitos, creditos;
        int lineas = 0;
    };
    Sumas sumas(int tipo, int id, bool niif)
    {
        const db::Row r = admin.selectOne(
            QStringLiteral("select coalesce(sum(d.CODE_DEBITO), 0), coalesce(sum(d.CODE_CREDITO), 0), count(*) from %1 d "
                           "join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = ? and e.ENCO_IDREF = ?")
                .arg(niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE")),
            {tipo, id});
        return {r.value(0).value<db::Decimal>(), r.value(1).value<db::Decimal>(), r.value(2).toInt()};
    }
    int comprobantes(int tipo, int id)
    {
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ? and ENCO_IDREF = ?"), {tipo, id});
    }
    int propuestas(int tipo, int id)
    {
        return cuenta(QStringLiteral("select count(*) from CONTABILIZACION where CNTB_TIPOREF = ? and CNTB_IDREF = ?"), {tipo, id});
    }

    QStringList infos() const { return dialogs.texts(ui::RecordingDialogs::Kind::Information); }
    QStringList warnings() const { return dialogs.texts(ui::RecordingDialogs::Kind::Warning); }
    QStringList errors() const { return dialogs.texts(ui::RecordingDialogs::Kind::Error); }

    TestLocation loc;
    ui::RecordingDialogs dialogs;
    Tfdm dm;
    TfdmArt art;
    Tfdmcnt cnt;
    ui::StatusLine linea;
    db::Connection admin{QStringLiteral("setup")};
};

// A test of the accounting screens: every one registered, and the windows a test leaves open closed.
class PantallasContabilidadTest : public ContabilidadTest {
protected:
    void SetUp() override
    {
        ContabilidadTest::SetUp();
        registrar_pantallas_contabilidad();
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        ContabilidadTest::TearDown();
    }
};

// Acts on the first visible window of type T once it is shown (a modal one waits in its own loop).
template <typename T>
void cuando_aparezca(std::function<void(T *)> accion, int intentos = 200)
{
    QTimer::singleShot(10, [accion, intentos] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<T *>(w); p && p->isVisible()) {
                accion(p);
                return;
            }
        if (intentos > 0)
            cuando_aparezca<T>(accion, intentos - 1);
    });
}
