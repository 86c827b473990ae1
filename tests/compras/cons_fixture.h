#pragma once

// The purchase consultations' tests: the company of the demo with purchase documents written as the
// suite's purchasing module writes them (the owner's connection: the program's role only reads those
// tables), and the consultations opened as the movement and crossing screens open them: the id in the
// slot of its type, the screen created by its class name and shown as the active window.

#include "entradas/entrada_fixture.h"

#include "documents/consultadocumento.h"
#include "platform/db/decimal.h"
#include "purchasing/dmcmp.h"
#include "purchasing/pantallas_compras.h"
#include "purchasing/ranuras_compras.h"
#include "sales/dmfact.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "support/decimal_texto.h"

#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QString>
#include <QTest>

namespace compras_test {

using db::Decimal;

using ::dec;   // the tests' decimal written as text

// One line of a purchase document as the tests write it.
struct Linea {
    const char *articulo;
    const char *cantidad;
    const char *precio;   // unit price
    const char *iva = "0";   // the line's VAT amount
    const char *descuento = "0";   // per unit
};

class ComprasTest : public entrada_fixture::EntradaTest {
protected:
    void SetUp() override
    {
        EntradaTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_compras();
        setConfigs({{"COMPRAS", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM", "NO"},
                    {"COMPRAS", "DOCUMENTOS", "MOSTRAR COLUMNA DE LOTE POR ITEM", "NO"},
                    {"COMPRAS", "FACTURAS", "CUENTA CONTABLE PARA IMPUESTO AL DEGUELLO DE GANADO", ""},
                    {"FACTURACION", "ARTICULOS",
                     "USAR DESCRIPCION CORTA EN LUGAR DE LA ESTANDAR EN BUSQUEDA Y DOCUMENTOS DE VENTA", "NO"}});
    }

    // A purchase document of `tipo` (21, 22, 24) written whole, with its lines in item order; answers its
    // id. `extra` sets further header columns (column, value).
    int documento(int tipo, const char *prefijo, const char *numero, const QDate &fecha, const QList<Linea> &lineas,
                  const QList<QPair<QString, QVariant>> &extra = {})
    {
        const struct {
            int tipo;
            const char *tabla, *detalle, *cab, *lin, *generador;
        } kinds[] = {{21, "FACTURAS_COMPRA", "FACTURAS_COMPRAS_DETALLE", "FACO", "FCDE", "GEN_FACTURA_COMPRA"},
                     {22, "REMISION_PROVEEDOR", "REMISION_PROVEEDOR_DET", "REPR", "RPVD", "GEN_REMISION_PROVEEDOR"},
                     {24, "DEVOLUCIONES_COMPRAS", "DEVOLUCIONES_COMPRAS_DET", "DVCO", "DVCD", "GEN_DEVOLUCION_COMPRA"}};
        for (const auto &k : kinds) {
            if (k.tipo != tipo)
                continue;
            const QString cab = QLatin1String(k.cab), lin = QLatin1String(k.lin);
            const int id = value(QStringLiteral("select gen_id(%1, 1) + 1000 from rdb$database").arg(QLatin1String(k.generador))).toInt();
            Decimal total(0), iva(0);
            for (const Linea &l : lineas) {
                const Decimal t = (dec(l.cantidad) * (dec(l.precio) - dec(l.descuento))).roundTo(2) + dec(l.iva);
                total = total + t;
                iva = iva + dec(l.iva);
            }
            const QStringList columnas{cab + QStringLiteral("_ID"), QStringLiteral("PREF_PRE"), cab + QStringLiteral("_NUMERO"),
                                 QStringLiteral("TERC_NIT"), cab + QStringLiteral("_FECHA"), QStringLiteral("BODE_COD"),
                                 cab + QStringLiteral("_TOTAL"), cab + QStringLiteral("_IVAMONTO"), cab + QStringLiteral("_USUARIO"),
                                 cab + QStringLiteral("_OBS")};
            const QVariantList valores{id, QString::fromLatin1(prefijo), QString::fromLatin1(numero), QStringLiteral("890900123"), fecha,
                                 QStringLiteral("01"), QVariant::fromValue(total), QVariant::fromValue(iva), QStringLiteral("ADMIN"),
                                 QStringLiteral("Recibido en portería")};
            inserte(QLatin1String(k.tabla), columnas, valores, extra);
            int item = 0;
            for (const Linea &l : lineas) {
                ++item;
                const Decimal t = (dec(l.cantidad) * (dec(l.precio) - dec(l.descuento))).roundTo(2) + dec(l.iva);
                exec(QStringLiteral("insert into %1 (%2_ID, %3_ITEM, %3_CODBAR, ARTI_COD, BODE_COD, %3_CANT, %3_UNIDAD, %3_FACTOR, "
                                    "%3_PRUNIT, %3_DTOMONTO, %3_IVAPORC, %3_IVAMONTO, %3_TOTAL, %3_DESC, %3_OBS) "
                                    "select ?, ?, ?, ?, '01', ?, ARTI_UNIDAD, 1, ?, ?, iif(? > 0, 19, 0), ?, ?, ARTI_DES, ? "
                                    "from ARTICULO where ARTI_COD = ?")
                         .arg(QLatin1String(k.detalle), cab, lin),
                     {id, item, QString::fromLatin1(l.articulo), QString::fromLatin1(l.articulo), QVariant::fromValue(dec(l.cantidad)),
                      QVariant::fromValue(dec(l.precio)), QVariant::fromValue(dec(l.descuento)), QVariant::fromValue(dec(l.iva)),
                      QVariant::fromValue(dec(l.iva)), QVariant::fromValue(t), QStringLiteral("Línea %1").arg(item),
                      QString::fromLatin1(l.articulo)});
            }
            return id;
        }
        return 0;
    }

    // A row of `tabla` written as the other module writes it: `columnas` with `valores`, `extra` setting
    // further columns or replacing those given (column, value). False when the insert failed.
    bool inserte(const QString &tabla, QStringList columnas, QVariantList valores, const QList<QPair<QString, QVariant>> &extra = {})
    {
        for (const auto &e : extra) {
            const int i = int(columnas.indexOf(e.first));
            if (i >= 0) {
                valores[i] = e.second;
            } else {
                columnas << e.first;
                valores << e.second;
            }
        }
        exec(QStringLiteral("insert into %1 (%2) values (%3)")
                 .arg(tabla, columnas.join(u','), QStringList(columnas.size(), QStringLiteral("?")).join(u',')),
             valores);
        return !HasFailure();
    }

    // The consultation of class `clase` on document `id`, opened through the slot of `tipo`.
    template <typename T = TConsultaDocumento>
    QPointer<T> consulte(const char *clase, int tipo, qint64 id)
    {
        // The slot of the type (the supplier advance's is the payables data module's own).
        compras::ranura(tipo) = QString::number(id);
        QPointer<T> w = qobject_cast<T *>(RegistroPantallas::instancia().crear(QString::fromLatin1(clase), nullptr));
        if (!w)
            return w;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(1200, 700);
        w->show();
        if (w)
            QApplication::setActiveWindow(w);
        (void)QTest::qWaitFor([&] { return !w || !w->isVisible() || w->isActiveWindow(); });
        QApplication::processEvents();
        return w;
    }
    // The program's user BODEGUERO, no administrator, with the given rights of COMPRAS.
    void usuario_compras(const QList<int> &opciones)
    {
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO'"));
        for (int o : opciones)
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', 'COMPRAS', ?, 'S')"),
                 {o});
        dm.usuario_actual = QStringLiteral("BODEGUERO");
        dm.usuario_administrador = false;
    }

    Tfdmfact fact;
    Tfdmcmp cmp;
};

}  // namespace compras_test
