// The exits of the demo company: the counter sale of April is a registered exit that holds the sale's
// lines and ledger rows; the exits of the last months are posted to both books, balanced, one annulled
// with its reason and its ledger rows annulled; every stock row of an entry or an exit belongs to a
// document of its type; no balance the exits touch is below zero, at any exit's date or now; and the
// exit screen finds every setting it reads.

#include "support/empresa.h"

#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "shell/mapadocumentos.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace demo_salidas {

using db::Decimal;

class DemoSalidasTest : public CompanyTest {
protected:
    QStringList filas(const QString &sql, const QVariantList &params = {})
    {
        QStringList r;
        for (const db::Row &f : admin.select(sql, params)) {
            QStringList c;
            for (int i = 0; i < f.count(); ++i)
                c << f.text(i).trimmed();
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
};

TEST_F(DemoSalidasTest, TheAprilSaleIsExitOneWithItsLinesAndRows)
{
    // The header: prefix 0000, warehouse 01, 20 April 2026, the counter customer; registered and posted.
    EXPECT_EQ(filas(QStringLiteral("select PREF_PRE, BODE_COD, SALI_FECHA, TERC_NIT, SALI_ANULADO from SALIDAS where SALI_ID = 1")),
              QStringList{QStringLiteral("0000|01|2026/04/20|71654321|N")});
    // 97 lines, and one live ledger row per line with the line's item, warehouse and base quantity out.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS_DETALLE where SALI_ID = 1")), 97);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12 and MVAR_IDREF = 1 and "
                                    "MVAR_ANULADO = 'N'")),
              97);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS_DETALLE d where d.SALI_ID = 1 and not exists (select 1 from "
                                    "MOVIMIENTO_ARTICULO m where m.MVAR_TIPODOC = 12 and m.MVAR_IDREF = 1 and m.MVAR_ITEM = d.SADE_ITEM "
                                    "and m.ARTI_COD = d.ARTI_COD and m.BODE_COD = '01' and m.MVAR_CANT = -d.SADE_CANT * d.SADE_FACTOR "
                                    "and m.MVAR_FECHA = date '2026-04-20' and m.TERC_NIT = '71654321' and m.MVAR_COSTEO = 'P')")),
              0);
    // Lines as the sale had them (first, one in the middle, last) and the 323 units it took in all.
    EXPECT_EQ(filas(QStringLiteral("select SADE_ITEM, ARTI_COD, SADE_CANT from SALIDAS_DETALLE where SALI_ID = 1 and SADE_ITEM in "
                                   "(1, 50, 97) order by SADE_ITEM")),
              (QStringList{QStringLiteral("1|100101|2"), QStringLiteral("50|300402|1"), QStringLiteral("97|700308|1")}));
    EXPECT_EQ(Decimal::parse(value(QStringLiteral("select sum(SADE_CANT) from SALIDAS_DETALLE where SALI_ID = 1")).toString()),
              Decimal::parse(QStringLiteral("323")));
    // The line's cost is what its row left at (the average of the date), to the cent.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS_DETALLE d join MOVIMIENTO_ARTICULO m on m.MVAR_TIPODOC = 12 and "
                                    "m.MVAR_IDREF = 1 and m.MVAR_ITEM = d.SADE_ITEM where d.SALI_ID = 1 and "
                                    "abs(d.SADE_COSTO - m.MVAR_COSTO) > 0.01")),
              0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 12 and ENCO_IDREF = 1")), 1);
}

TEST_F(DemoSalidasTest, TheExitsOfTheLastMonthsArePostedAndOneIsAnnulledWithItsReason)
{
    const QDate hoy = reloj.date();
    // Ten exits from 1001 on, on the three exit prefixes and both warehouses, within the last five months.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS where SALI_ID > 1000")), 10);
    EXPECT_EQ(cuenta(QStringLiteral("select min(SALI_ID) from SALIDAS where SALI_ID > 1000")), 1001);
    EXPECT_EQ(filas(QStringLiteral("select distinct PREF_PRE from SALIDAS where SALI_ID > 1000 order by 1")),
              (QStringList{QStringLiteral("0000"), QStringLiteral("ITA"), QStringLiteral("MED")}));
    EXPECT_EQ(filas(QStringLiteral("select distinct BODE_COD from SALIDAS where SALI_ID > 1000 order by 1")),
              (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS where SALI_ID > 1000 and (SALI_FECHA >= ? or SALI_FECHA < ?)"),
                     {hoy, hoy.addDays(-150)}),
              0);
    // 3 to 6 lines each, lot items with their lot, every line with stock-moving quantity.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS s where s.SALI_ID > 1000 and (select count(*) from SALIDAS_DETALLE d "
                                    "where d.SALI_ID = s.SALI_ID) not between 3 and 6")),
              0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS_DETALLE d join ARTICULO a on a.ARTI_COD = d.ARTI_COD where "
                                    "d.SALI_ID > 1000 and a.ARTI_EXIST = 'L' and coalesce(d.SADE_LOTE, '') = ''")),
              0);
    EXPECT_GT(cuenta(QStringLiteral("select count(*) from SALIDAS_DETALLE where SALI_ID > 1000 and SADE_LOTE <> ''")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS_DETALLE where SALI_ID > 1000 and SADE_CANT <= 0")), 0);
    // Every exit standing (and the April sale) has one voucher, balanced in both books; the annulled one none.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS s where s.SALI_ANULADO = 'N' and (select count(*) from "
                                    "COMPROBANTE_ENCABEZADO c where c.ENCO_TIPOREF = 12 and c.ENCO_IDREF = s.SALI_ID) <> 1")),
              0);
    for (const char *tabla : {"COMPROBANTE_DETALLE", "COMPROBANTE_DETALLE_NIIF"}) {
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS s where s.SALI_ANULADO = 'N' and not exists (select 1 from %1 d "
                                        "join COMPROBANTE_ENCABEZADO c on c.ENCO_CONSEC = d.ENCO_CONSEC where c.ENCO_TIPOREF = 12 and "
                                        "c.ENCO_IDREF = s.SALI_ID)")
                             .arg(QLatin1String(tabla))),
                  0)
            << tabla;
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from (select d.ENCO_CONSEC from %1 d join COMPROBANTE_ENCABEZADO c on "
                                        "c.ENCO_CONSEC = d.ENCO_CONSEC where c.ENCO_TIPOREF = 12 group by d.ENCO_CONSEC "
                                        "having sum(d.CODE_DEBITO) <> sum(d.CODE_CREDITO))")
                             .arg(QLatin1String(tabla))),
                  0)
            << tabla;
    }
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ERRORES where ERRO_TIPODOC in (12, 1012)")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 12")), 0);
    // The annulled one: the fourth, its rows annulled, no voucher, its reason in its annulment's audit row.
    EXPECT_EQ(filas(QStringLiteral("select SALI_ID from SALIDAS where SALI_ANULADO = 'S'")), QStringList{QStringLiteral("1004")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12 and MVAR_IDREF = 1004")),
              cuenta(QStringLiteral("select count(*) from SALIDAS_DETALLE where SALI_ID = 1004")));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12 and MVAR_IDREF = 1004 and "
                                    "MVAR_ANULADO = 'N'")),
              0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 12 and ENCO_IDREF = 1004")), 0);
    EXPECT_EQ(filas(QStringLiteral("select AUDI_RAZON, AUDI_MOTIVO from AUDITORIA where TIDO_COD = 12 and AUDI_IDDOC = 1004 and "
                                   "AUDI_OPER = 'A'")),
              QStringList{QStringLiteral("Documento duplicado: el pedido salió con la salida anterior|3")});
    // Each exit has its insert audit row, and its prefix's next number is past it.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS s where not exists (select 1 from AUDITORIA a where a.TIDO_COD = 12 "
                                    "and a.AUDI_IDDOC = s.SALI_ID and a.AUDI_OPER = 'I')")),
              0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS s join PREFIJOS p on p.TIDO_COD = 12 and p.PREF_PRE = s.PREF_PRE "
                                    "where p.PREF_ACTUAL <= s.SALI_NUMERO")),
              0);
    // Every active exit prefix posts through an interface.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PREFIJOS p where p.TIDO_COD = 12 and p.PREF_ACTIVO = 'S' and not exists "
                                    "(select 1 from INTERFAZ_INVENTARIO i where i.TIDO_COD = 12 and i.PREF_PRE = p.PREF_PRE)")),
              0);
    // A new exit takes an id past the demo's.
    EXPECT_GE(value(QStringLiteral("select gen_id(GEN_SALIDA, 0) from rdb$database")).toInt(), 1010);
}

// Every stock row of an entry or an exit belongs to a registered document of its type (the opening
// stock, type 14, waits for the adjustments document).
TEST_F(DemoSalidasTest, EveryLedgerRowOfAnEntryOrAnExitHasItsDocument)
{
    int documentos = 0;
    for (int tipo : {11, 12}) {
        const DocumentoNumerado *doc = mapa_documentos::busque(tipo);
        ASSERT_NE(doc, nullptr) << tipo;
        for (const db::Row &r : admin.select(QStringLiteral("select distinct MVAR_IDREF from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = ?"),
                                             {tipo})) {
            const QVariant id = r.value(0);
            QVariantList params{id};
            if (doc->columna_tipo)
                params << tipo;
            EXPECT_EQ(admin.select(doc->sqlPorId(), params).size(), 1) << "type " << tipo << " id " << id.toInt();
            ++documentos;
        }
    }
    // The April purchase and sale, 36 entries and 10 exits.
    EXPECT_GE(documentos, 48);
}

// No balance an exit of the demo takes from is below zero: neither at the end of any exit's date nor
// now, for the warehouse nor for the lot.
TEST_F(DemoSalidasTest, NoBalanceTheExitsTakeFromIsNegative)
{
    EXPECT_EQ(filas(QStringLiteral("select distinct d.ARTI_COD, d.BODE_COD, f.SALI_FECHA from SALIDAS_DETALLE d join SALIDAS s on "
                                   "s.SALI_ID = d.SALI_ID join SALIDAS f on f.SALI_FECHA >= s.SALI_FECHA where s.SALI_ANULADO = 'N' "
                                   "and EXISTENCIA_FECHA(d.ARTI_COD, d.BODE_COD, f.SALI_FECHA) < 0")),
              QStringList{});
    EXPECT_EQ(filas(QStringLiteral("select distinct d.ARTI_COD, d.BODE_COD from SALIDAS_DETALLE d join SALIDAS s on s.SALI_ID = d.SALI_ID "
                                   "where s.SALI_ID > 1000 and EXISTENCIA_FECHA(d.ARTI_COD, d.BODE_COD, null) < 0")),
              QStringList{});
    EXPECT_EQ(filas(QStringLiteral("select distinct d.ARTI_COD, d.BODE_COD, d.SADE_LOTE, f.SALI_FECHA from SALIDAS_DETALLE d join "
                                   "SALIDAS s on s.SALI_ID = d.SALI_ID join SALIDAS f on f.SALI_FECHA >= s.SALI_FECHA where "
                                   "s.SALI_ID > 1000 and d.SADE_LOTE <> '' and (select SALDO from SALDO_LOTE_FECHA(d.ARTI_COD, "
                                   "d.BODE_COD, d.SADE_LOTE, f.SALI_FECHA)) < 0")),
              QStringList{});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS_DETALLE d join SALIDAS s on s.SALI_ID = d.SALI_ID join SALDOS_LOTE l "
                                    "on l.ARTI_COD = d.ARTI_COD and l.BODE_COD = d.BODE_COD and l.LOTE_NRO = d.SADE_LOTE where "
                                    "s.SALI_ID > 1000 and l.SALO_CANT < 0")),
              0);
}

// The exit screen reads these settings; the demo has each, so it opens without a word.
TEST_F(DemoSalidasTest, TheDemoHasEverySettingTheExitScreenReads)
{
    const struct {
        const char *modulo, *categoria, *propiedad, *valor;
    } filas_conf[] = {
        {"FACTURACION", "DOCUMENTOS", "FACTURAR ITEMS INDIVIDUALES DEL ENSAMBLE CON PRECIO COMO PORCENTAJE DEL PRECIO DEL ENSAMBLE", "NO"},
        {"INVENTARIO", "SALIDAS", "REPLICAR COMO ENTRADA EN OTRA COMPAÑIA", "NO"},
        {"INVENTARIO", "SALIDAS", "VERIFICAR CODIGOS DE LA RESERVA", "NO"},
        {"INVENTARIO", "EXISTENCIAS", "SUGERIR EL LOTE MAS NUEVO O MAS VIEJO SIN IMPORTAR LA CANTIDAD A SALIR", "NO"},
        {"INVENTARIO", "DOCUMENTOS", "MOSTRAR COLUMNA DE IMPOCONSUMO EN DOCUMENTOS", nullptr},
        {"INVENTARIO", "DOCUMENTOS", "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS", nullptr},
        {"INVENTARIO", "DOCUMENTOS", "INHABILITAR CASILLA DE IMPUESTOS INCLUIDOS EN LOS DOCUMENTOS", nullptr},
        {"INVENTARIO", "DOCUMENTOS", "FILTRAR PREFIJOS POR USUARIO", nullptr},
        {"INVENTARIO", "DOCUMENTOS", "INHABILITAR FECHA EN DOCUMENTOS", nullptr},
        {"INVENTARIO", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM", nullptr},
        {"INVENTARIO", "EXISTENCIAS", "FILTRAR BODEGAS POR USUARIO", nullptr},
        {"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ES INSUFICIENTE", nullptr},
        {"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ESTA RESERVADA", nullptr},
        {"FACTURACION", "ARTICULOS", "IMPOCONSUMO INCLUIDO EN EL PRECIO BASE DE VENTA ANTES DE IVA", nullptr},
    };
    for (const auto &c : filas_conf) {
        const QStringList v = filas(QStringLiteral("select CONF_VALOR from CONFIGURACION where CONF_MODULO = ? and CONF_CATEGORIA = ? "
                                                   "and CONF_PROPIEDAD = ?"),
                                    {QString::fromUtf8(c.modulo), QString::fromUtf8(c.categoria), QString::fromUtf8(c.propiedad)});
        ASSERT_EQ(v.size(), 1) << c.propiedad;
        if (c.valor)
            EXPECT_EQ(v.first(), QString::fromUtf8(c.valor)) << c.propiedad;
    }
}

}  // namespace demo_salidas
